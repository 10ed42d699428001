#include "widgets/consolewriter.h"

#include "widgets/plaintext.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

ConsoleWriter::ConsoleWriter(QPlainTextEdit *area, int maximumLines, int maximumCharacters)
    : area(area)
    , maximumLines(maximumLines)
    , maximumCharacters(maximumCharacters)
{
    // Trimmed here, in large steps: the document's own bound trims with every edit, and
    // each trim copies the whole remaining text.
    area->setMaximumBlockCount(0);
    area->setUndoRedoEnabled(false);
}

ConsoleWriter::~ConsoleWriter() = default;

QString ConsoleWriter::appendOutput(Channel channel, const QByteArray &bytes)
{
    const QString text = decoders[channel].decode(bytes);
    appendText(channel, text);
    return text;
}

void ConsoleWriter::appendText(Channel channel, const QString &output)
{
    if (output.isEmpty())
        return;

    // Worked out on the text first, so that a piece full of redraws costs one edit. Of the
    // open line, the characters it keeps stay in the area; only what follows them is written.
    const QString text = PlainText::withVisibleControls(output);
    QString completed;
    QString line = lineOpen ? currentLine : QString();
    int kept = line.size();
    bool &pending = pendingReturn[channel];
    int at = 0;
    while (at < text.size()) {
        if (pending) {
            pending = false;
            if (text.at(at) == QLatin1Char('\n')) {
                completed += line + QLatin1Char('\n');
                line.clear();
                ++at;
                continue;
            }
            line.clear();
            if (completed.isEmpty())
                kept = 0;
        }
        int stop = at;
        while (stop < text.size() && text.at(stop) != QLatin1Char('\n')
               && text.at(stop) != QLatin1Char('\r'))
            ++stop;
        line += text.midRef(at, stop - at);
        while (line.size() > maximumLineLength) {
            completed += line.leftRef(maximumLineLength) + QLatin1Char('\n');
            line.remove(0, maximumLineLength);
        }
        if (stop == text.size())
            break;
        if (text.at(stop) == QLatin1Char('\n')) {
            completed += line + QLatin1Char('\n');
            line.clear();
        } else {
            pending = true;
        }
        at = stop + 1;
    }
    write(kept, (completed + line).mid(kept), line);
}

void ConsoleWriter::write(int kept, const QString &added, const QString &line)
{
    QScrollBar *bar = area->verticalScrollBar();
    const bool atBottom = bar->value() == bar->maximum();
    QTextDocument *document = area->document();

    QTextCursor cursor(document);
    // One edit, so that the view lays out and trims the history once per piece.
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    if (lineOpen) {
        // The open line is the last block: what it no longer shows is replaced.
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, currentLine.size() - kept);
    } else if (!document->isEmpty()) {
        cursor.insertBlock();
    }
    cursor.insertText(added);
    cursor.endEditBlock();
    lineOpen = true;
    currentLine = line;
    trim();
    if (atBottom)
        bar->setValue(bar->maximum());
}

void ConsoleWriter::appendMessage(const QString &text)
{
    endOutput();
    area->appendPlainText(PlainText::withVisibleControls(text));
    trim();
}

void ConsoleWriter::trim()
{
    QTextDocument *document = area->document();
    const bool tooManyLines = document->blockCount() > maximumLines + maximumLines / 4;
    const bool tooLong = document->characterCount() > maximumCharacters + maximumCharacters / 4;
    if (!tooManyLines && !tooLong)
        return;
    QTextBlock firstKept = document->findBlockByNumber(document->blockCount() - maximumLines);
    if (tooLong) {
        // Whole lines from the one that holds the start of the last maximumCharacters.
        const QTextBlock byLength
            = document->findBlock(document->characterCount() - maximumCharacters);
        if (!firstKept.isValid() || byLength.position() > firstKept.position())
            firstKept = byLength;
    }
    if (!firstKept.isValid() || firstKept.position() == 0)
        return;
    QTextCursor cursor(document);
    // By position and inside an edit: moving block by block would lay out every block passed.
    cursor.beginEditBlock();
    cursor.setPosition(firstKept.position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    dropped = true;
}

void ConsoleWriter::endOutput()
{
    if (lineOpen && currentLine.isEmpty()) {
        // A line feed left an empty line open: remove it rather than keep a gap.
        QTextCursor cursor(area->document());
        cursor.movePosition(QTextCursor::End);
        cursor.deletePreviousChar();
    }
    lineOpen = false;
    currentLine.clear();
    pendingReturn[StandardOutput] = false;
    pendingReturn[StandardError] = false;
    decoders[StandardOutput].endLine();
    decoders[StandardError].endLine();
}
