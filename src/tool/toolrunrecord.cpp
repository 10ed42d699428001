/*
 * Turns a recorded run back into shell text, quoting only the words that need it.
 */
#include "tool/toolrunrecord.h"

#include <QDir>
#include <QRegularExpression>

namespace {

QString quoted(const QString &argument)
{
#ifdef Q_OS_WIN
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_@%+=:,./;\\\\-]+$"));
#else
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_@%+=:,./;-]+$"));
#endif
    // The pattern wants at least one character, so an empty argument is quoted rather than lost.
    if (plain.match(argument).hasMatch())
        return argument;
#ifdef Q_OS_WIN
    return QLatin1Char('"') + QString(argument).replace(QLatin1Char('"'), QLatin1String("\\\""))
           + QLatin1Char('"');
#else
    // A single quote closes the string, is added escaped and reopens it: it's becomes 'it'\''s'.
    return QLatin1Char('\'') + QString(argument).replace(QLatin1Char('\''), QLatin1String("'\\''"))
           + QLatin1Char('\'');
#endif
}

} // namespace

QString ToolRunRecord::commandLine() const
{
    QStringList words{quoted(QDir::toNativeSeparators(program))};
    for (const QString &argument : arguments)
        words << quoted(argument);
    return words.join(QLatin1Char(' '));
}

QString ToolRunRecord::variableSettings() const
{
    QStringList words;
    for (const QString &variable : variables) {
        const int equals = variable.indexOf(QLatin1Char('='));
        // The name stays unquoted, as a shell takes no quoted NAME= for an assignment.
        words << variable.left(equals + 1) + quoted(variable.mid(equals + 1));
    }
    return words.join(QLatin1Char(' '));
}
