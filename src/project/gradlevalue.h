#pragma once

#include <QString>

// A value a build script gives a setting: a whole number, a text, or one that only Gradle
// could work out.
struct GradleValue
{
    enum Kind { Unknown, Number, Text };

    Kind kind = Unknown;
    // The digits of a number (no leading zeros), or the text.
    QString text;

    bool isKnown() const { return kind != Unknown; }
};
