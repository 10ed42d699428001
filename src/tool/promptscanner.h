#pragma once

#include <QString>
#include <QVector>

// Finds the questions the tool asks on its standard output, such as "Accept? (y/N): ", and
// the licence each one is about. The tool prints a licence as a heading "License <id>:"
// (numbered "1/7: License <id>:" when it reviews the licences), a dashed line, the text and
// another dashed line, then asks; a question waits on a line of its own without a line feed.
class PromptScanner
{
public:
    struct Prompt
    {
        QString question; // as the tool left it, e.g. "Accept? (y/N): "
        QString licence; // the id of the licence shown right before it; may be empty
        QString licenceText;

        // A question about a licence, which the licence page decided: one that asks to
        // accept, with or without a "License <id>:" heading before it, or the review of
        // `--licenses`. Any other question is the user's to answer.
        bool isAboutLicence() const;
        bool licenceTextCut = false; // the text went on past what is kept of it
    };

    // The most of a licence's text that is kept.
    static constexpr int keptLicenceLength = 1024 * 1024;

    // Takes the next piece of decoded output and returns the questions completed in it,
    // each once, however the output was cut into pieces and into lines: a tool that asks
    // again before it ends the line (the answer it read is not echoed) asks on the same line.
    QVector<Prompt> feed(const QString &text);

    static bool isQuestion(const QString &line);

private:
    void completeLine();
    void lookForQuestion(QVector<Prompt> *prompts);

    enum class Licence { None, Heading, Text, Complete };

    QString line; // the current line, from its start or its last carriage return
    bool lineCut = false; // only the end of a long line is kept
    bool pendingReturn = false;
    int askedUpTo = 0; // the current line's questions up to here were reported
    Licence state = Licence::None;
    QString licence;
    QString licenceText;
    bool licenceTextCut = false;
};
