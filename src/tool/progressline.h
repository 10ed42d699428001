#pragma once

#include <QString>

// One state of the tool's progress line, such as
// "[=========                              ] 25% Downloading platform-tools_r36.0.0": a
// percentage, with or without the bar, and the step the tool is at.
class ProgressLine
{
public:
    // The progress in text, or an invalid line when it holds none.
    static ProgressLine parse(const QString &text);

    bool isValid() const { return value >= 0; }
    int percent() const { return value; }
    // "Downloading platform-tools_r36.0.0", without the padding; may be empty.
    QString step() const { return what; }

private:
    int value = -1;
    QString what;
};
