/*
 * Reads a percentage and an optional step from one line of tool output, leaving the result invalid
 * when the pattern does not match.
 */
#include "tool/progressline.h"

#include <QRegularExpression>

ProgressLine ProgressLine::parse(const QString &text)
{
    // The tool pads each state to 80 columns; the bar is optional.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(?:\\[[=>\\- ]*\\]\\s*)?(\\d{1,3})%(?:\\s+(.*?))?\\s*$"));
    ProgressLine line;
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return line;
    const int percent = match.captured(1).toInt();
    // Three digits also match 250, which stays invalid.
    if (percent > 100)
        return line;
    line.value = percent;
    line.what = match.captured(2);
    return line;
}
