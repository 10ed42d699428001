#include "tool/batchfile.h"

#include <algorithm>

namespace BatchFile {

bool isBatchFile(const QString &program)
{
    return program.endsWith(QLatin1String(".bat"), Qt::CaseInsensitive)
           || program.endsWith(QLatin1String(".cmd"), Qt::CaseInsensitive);
}

bool canPassToBatchFile(const QString &argument)
{
    static const QString refused = QStringLiteral("\"%!^&|<>()");
    return std::none_of(argument.cbegin(), argument.cend(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7f || refused.contains(c);
    });
}

QString batchCommandLine(const QString &batchFile, const QStringList &arguments)
{
    const auto quoted
        = [](const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); };
    // The program the batch file hands its arguments to reads backslashes before a quote as
    // escaping it; doubled, a path's trailing backslashes stay backslashes.
    const auto quotedArgument = [&quoted](const QString &text) {
        int trailing = 0;
        while (trailing < text.size() && text.at(text.size() - 1 - trailing) == QLatin1Char('\\'))
            ++trailing;
        return quoted(text + QString(trailing, QLatin1Char('\\')));
    };
    // Spelt out rather than native: cmd.exe reads a '/' as the start of a switch.
    QString line = quoted(QString(batchFile).replace(QLatin1Char('/'), QLatin1Char('\\')));
    for (const QString &argument : arguments)
        line += QLatin1Char(' ') + quotedArgument(argument);
    // /d: no AutoRun commands; /v:off: '!' is never expanded; /s: only the outer quotes go.
    return QStringLiteral("/d /v:off /s /c ") + quoted(line);
}

} // namespace BatchFile
