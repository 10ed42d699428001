/*
 * Watches text arriving in arbitrary pieces for yes/no questions and pairs them with a licence
 * printed in full before them. feed() rebuilds the current line, completeLine() steps the licence
 * state and lookForQuestion() reports; line and state persist between calls, so pieces must come
 * in order.
 */
#include "catalogue/promptscanner.h"

#include <QRegularExpression>

bool PromptScanner::isQuestion(const QString &line)
{
    // Anchored at the end of the line: "Accept? (y/N): " matches, "(y/N) was chosen" does not.
    static const QRegularExpression question(
        QStringLiteral("\\((?:y/n|y/N|Y/n|Y/N|yes/no)\\)\\s*[:?]?\\s*$"));
    return question.match(line).hasMatch();
}

QVector<PromptScanner::Prompt> PromptScanner::feed(const QString &text)
{
    QVector<Prompt> prompts;
    for (const QChar c : text) {
        // The character after a carriage return decides, even if it comes in the next call: "\r\n"
        // ends the line, while "10%\r20%" leaves "20%".
        if (pendingReturn) {
            pendingReturn = false;
            if (c != QLatin1Char('\n')) {
                // A redraw: what follows replaces the line.
                line.clear();
            }
        }
        if (c == QLatin1Char('\n')) {
            lookForQuestion(&prompts);
            completeLine();
        } else if (c == QLatin1Char('\r')) {
            pendingReturn = true;
        } else {
            line += c;
        }
    }
    // A prompt waits for its answer without a newline, so the unfinished line is tested too; asked
    // keeps it from being reported again as more of it arrives.
    lookForQuestion(&prompts);
    return prompts;
}

void PromptScanner::lookForQuestion(QVector<Prompt> *prompts)
{
    if (asked || !isQuestion(line))
        return;
    asked = true;
    Prompt prompt;
    prompt.question = line;
    if (state == Licence::Complete) {
        prompt.licence = licence;
        prompt.licenceText = licenceText;
    }
    prompts->append(prompt);
    state = Licence::None;
    licence.clear();
    licenceText.clear();
}

void PromptScanner::completeLine()
{
    // The heading may have been printed over a progress line that was longer.
    static const QRegularExpression heading(QStringLiteral("^License ([^\\s:]+):"));
    static const QRegularExpression dashes(QStringLiteral("^-{5,}\\s*$"));
    const QRegularExpressionMatch match = heading.match(line);
    // Once the text has begun, a line shaped like a heading is kept as part of it.
    if (match.hasMatch() && state != Licence::Text) {
        state = Licence::Heading;
        licence = match.captured(1);
        licenceText.clear();
    } else if (dashes.match(line).hasMatch() && state == Licence::Heading) {
        state = Licence::Text;
    } else if (dashes.match(line).hasMatch() && state == Licence::Text) {
        state = Licence::Complete;
        if (licenceText.endsWith(QLatin1Char('\n')))
            licenceText.chop(1);
    } else if (state == Licence::Text) {
        licenceText += line + QLatin1Char('\n');
    }
    line.clear();
    asked = false;
}
