#pragma once

#include "widgets/outputdecoder.h"

#include <QString>

class QByteArray;
class QPlainTextEdit;

// Shows a tool's output in a text area the way a terminal shows it: each channel is decoded
// as one stream, so a character or a line written in two pieces stays whole; a carriage
// return that does not end a line makes the text after it replace the current line, as the
// tool's progress redraws mean it. Controls that reorder text are written out, in the tool's
// output and in the program's own lines alike. Only the last lines are kept: at least
// maximumLines, and never more than a quarter more; and, since lines can be long, lines of
// about maximumCharacters in all, and never more than a quarter more.
class ConsoleWriter
{
public:
    enum Channel { StandardOutput, StandardError };
    static constexpr int defaultMaximumLines = 100000;
    static constexpr int defaultMaximumCharacters = 16 * 1024 * 1024;
    // A longer line is broken as it arrives, as a terminal that wide would wrap it: the open
    // line, which the area lays out again with each piece, stays short, so that output
    // without line feeds costs no more per byte than output with them. Real lines (a
    // licence's paragraph, a Java stack frame) are shorter.
    static constexpr int maximumLineLength = 1024;

    explicit ConsoleWriter(QPlainTextEdit *area, int maximumLines = defaultMaximumLines,
                           int maximumCharacters = defaultMaximumCharacters);
    ~ConsoleWriter();

    // The tool's bytes from one channel; the rest of a line after a NUL byte is not shown.
    // Returns the text the bytes decoded to.
    QString appendOutput(Channel channel, const QByteArray &bytes);
    // The same, already decoded.
    void appendText(Channel channel, const QString &text);
    // A line of this program's own, always on a line of its own.
    void appendMessage(const QString &text);
    // Ends the current line of tool output; the next output starts a new one.
    void endOutput();

    // Whether lines were dropped from the start to keep the area within its bound.
    bool droppedLines() const { return dropped; }

private:
    // Writes over the open line from its first `kept` characters on, or on a new line.
    void write(int kept, const QString &added, const QString &line);
    void trim();

    QPlainTextEdit *const area;
    const int maximumLines;
    const int maximumCharacters;
    OutputDecoder decoders[2];
    bool pendingReturn[2] = {false, false};
    bool lineOpen = false; // the last block is tool output that may go on or be redrawn
    QString currentLine; // the last block's text while lineOpen
    bool dropped = false;
};
