/*
 * Writes bidirectional controls out as visible code points, and builds tool tips from that text by
 * escaping it into one styled paragraph, which Qt takes for rich text.
 */
#include "widgets/plaintext.h"

#include <algorithm>

namespace PlainText {

namespace {

bool isBidiControl(char16_t c)
{
    return c == 0x061c || c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e)
           || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString withVisibleControls(const QString &text)
{
    // Painted for every shown cell: the usual text, without controls, is not copied.
    if (std::none_of(text.cbegin(), text.cend(),
                     [](QChar c) { return isBidiControl(c.unicode()); }))
        return text;
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        // Base 16 gives lower-case digits, padded to four: 0x061c becomes "<U+061c>", then
        // "<U+061C>".
        if (isBidiControl(c.unicode()))
            shown += QStringLiteral("<U+%1>").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
        else
            shown += c;
    }
    return shown;
}

QString toolTip(const QString &text)
{
    // Escaping comes last: the "<U+202E>" written for a control would otherwise be read as a tag.
    return QStringLiteral("<p style=\"white-space:pre\">")
           + withVisibleControls(text).toHtmlEscaped() + QStringLiteral("</p>");
}

QString wrappedToolTip(const QString &text)
{
    return QStringLiteral("<p style=\"white-space:pre-wrap\">")
           + withVisibleControls(text).toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace PlainText
