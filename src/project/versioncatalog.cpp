/*
 * Picks the [versions] table out of a TOML text line by line, without parsing the rest. Each line
 * loses its comment and is then taken as a table header or, inside that table, as a key and its
 * value. A value that cannot be used is stored as unknown rather than dropped, so that
 * ValueSources can tell it from an absent version.
 */
#include "project/versioncatalog.h"

#include "project/valuesources.h"

#include <QStringList>

namespace {

// A TOML string starting at text[at] ('"' or '\''); the index after it, or -1.
int readString(const QString &text, int at, QString *value)
{
    // Characters are appended to value, so callers pass an empty string; after -1 it holds what
    // was read so far.
    const QChar quote = text.at(at);
    for (int i = at + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == quote)
            return i + 1;
        // Only double quotes know escapes; in single quotes a backslash stands for itself. Taking
        // the next character here also keeps \" from ending the string.
        if (c == QLatin1Char('\\') && quote == QLatin1Char('"') && i + 1 < text.size()) {
            ++i;
            const QChar escape = text.at(i);
            *value += escape == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                      : escape == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                                                   : escape;
            continue;
        }
        *value += c;
    }
    return -1;
}

// The line without a comment that starts outside a string.
QString withoutComment(const QString &line)
{
    QChar quote;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (!quote.isNull()) {
            // Skips the escaped character, so that in "a\"#b" the quote does not end the string
            // and the '#' stays.
            if (c == QLatin1Char('\\') && quote == QLatin1Char('"'))
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('#')) {
            return line.left(i);
        }
    }
    return line;
}

} // namespace

QHash<QString, GradleValue> VersionCatalog::versions(const QString &toml)
{
    QHash<QString, GradleValue> found;
    bool inVersions = false;
    const QStringList lines = toml.split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        const QString line = withoutComment(rawLine).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any other header, such as [libraries], ends the table.
            inVersions = line == QLatin1String("[versions]");
            continue;
        }
        if (!inVersions || line.isEmpty())
            continue;
        QString key;
        int at = 0;
        if (line.at(0) == QLatin1Char('"') || line.at(0) == QLatin1Char('\'')) {
            at = readString(line, 0, &key);
            if (at < 0)
                continue;
        } else {
            // A bare key ends at a blank or '=', so compileSdk = "35" and compileSdk="35" give the
            // same key.
            while (at < line.size() && line.at(at) != QLatin1Char('=') && !line.at(at).isSpace())
                ++at;
            key = line.left(at);
        }
        const QString rest = line.mid(at).trimmed();
        if (!rest.startsWith(QLatin1Char('=')) || key.isEmpty())
            continue;
        const QString value = rest.mid(1).trimmed();
        GradleValue version;
        if (!value.isEmpty()
            && (value.at(0) == QLatin1Char('"') || value.at(0) == QLatin1Char('\''))) {
            QString text;
            const int after = readString(value, 0, &text);
            // The closing quote must be the last character; with anything after it the version
            // stays unknown, as does an inline table in braces.
            if (after == value.size())
                version = {GradleValue::Text, text};
        } else if (!value.isEmpty() && value.at(0).isDigit()) {
            // Not a string in TOML, and Gradle reads it as its text.
            version = {GradleValue::Text, value};
        }
        // Names that differ only in separators share an entry: after compile-sdk, a compile_sdk
        // replaces its value.
        found.insert(ValueSources::accessorOf(key), version);
    }
    return found;
}
