/*
 * Splits the text of a properties file into keys and values. Lines lose their leading blanks and
 * are gathered in logical until one is not carried on; that joined line is then cut at its first
 * unescaped separator. Unescaping comes last, on key and value apart, so that an escaped separator
 * cannot cut the line. A key given twice keeps its later value.
 */
#include "project/gradleproperties.h"

#include <QStringList>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\f');
}

// Whether the line ends in an odd number of backslashes, which carries it on.
bool continues(const QString &line)
{
    int count = 0;
    for (int i = line.size() - 1; i >= 0 && line.at(i) == QLatin1Char('\\'); --i)
        ++count;
    return count % 2 == 1;
}

QString unescaped(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar escape = text.at(++i);
        if (escape == QLatin1Char('u') && i + 4 < text.size()) {
            bool isHex = false;
            const ushort code = text.midRef(i + 1, 4).toUShort(&isHex, 16);
            if (isHex) {
                out += QChar(code);
                i += 4;
                continue;
            }
        }
        out += escape == QLatin1Char('t')   ? QChar(QLatin1Char('\t'))
               : escape == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
               : escape == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
               : escape == QLatin1Char('f') ? QChar(QLatin1Char('\f'))
                                            : escape;
    }
    return out;
}

} // namespace

QHash<QString, GradleValue> GradleProperties::entries(const QString &text)
{
    QHash<QString, GradleValue> found;
    QString logical;
    // A line end after the last line lets a last line that is carried on end too.
    const QStringList lines = (text + QLatin1Char('\n')).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        int start = 0;
        while (start < line.size() && isBlank(line.at(start)))
            ++start;
        line = line.mid(start);
        // Blank and comment lines count as such just at the start of an entry; after a carried-on
        // line a leading # belongs to the entry.
        if (logical.isEmpty()
            && (line.isEmpty() || line.startsWith(QLatin1Char('#'))
                || line.startsWith(QLatin1Char('!'))))
            continue;
        if (continues(line)) {
            line.chop(1);
            logical += line;
            continue;
        }
        logical += line;

        int at = 0;
        while (at < logical.size()) {
            const QChar c = logical.at(at);
            if (c == QLatin1Char('\\')) {
                // The escaped character is stepped over with its backslash: a\=b=c has the key a=b
                // and the value c.
                at += 2;
                continue;
            }
            if (c == QLatin1Char('=') || c == QLatin1Char(':') || isBlank(c))
                break;
            ++at;
        }
        const QString key = unescaped(logical.left(qMin(at, logical.size())));
        int valueStart = at;
        while (valueStart < logical.size() && isBlank(logical.at(valueStart)))
            ++valueStart;
        // One separator at most is dropped, so key = = x has the value = x.
        if (valueStart < logical.size()
            && (logical.at(valueStart) == QLatin1Char('=')
                || logical.at(valueStart) == QLatin1Char(':')))
            ++valueStart;
        while (valueStart < logical.size() && isBlank(logical.at(valueStart)))
            ++valueStart;
        found.insert(key, {GradleValue::Text, unescaped(logical.mid(valueStart))});
        // An empty logical also marks that a new entry starts.
        logical.clear();
    }
    return found;
}
