/*
 * Builds the argument lists for listing, removing, installing and reviewing licences, each ending
 * with the channel, and merges extra options into such a list.
 */
#include "tool/toolarguments.h"

namespace ToolArguments {

QStringList listingArguments(bool includeObsolete, int channel)
{
    QStringList arguments{QStringLiteral("--list"), QStringLiteral("--verbose")};
    if (includeObsolete)
        arguments << QStringLiteral("--include_obsolete");
    arguments << QStringLiteral("--channel=%1").arg(channel);
    return arguments;
}

QStringList removalArguments(const QString &packagePath, int channel)
{
    return {QStringLiteral("--uninstall"), packagePath,
            QStringLiteral("--channel=%1").arg(channel)};
}

QStringList installationArguments(const QString &packagePath, int channel)
{
    return {packagePath, QStringLiteral("--channel=%1").arg(channel)};
}

QStringList licenceArguments(int channel)
{
    return {QStringLiteral("--licenses"), QStringLiteral("--channel=%1").arg(channel)};
}

QStringList withOptions(const QStringList &arguments, const QStringList &options)
{
    QStringList line = arguments;
    const bool endsWithChannel
        = !line.isEmpty() && line.constLast().startsWith(QLatin1String("--channel="));
    // Options go before a trailing channel and keep their order: "--list", "--channel=0" with
    // options A and B gives at = 1 and so "--list", A, B, "--channel=0". Without a channel at the
    // end they are appended.
    const int at = endsWithChannel ? line.size() - 1 : line.size();
    for (int i = 0; i < options.size(); ++i)
        line.insert(at + i, options.at(i));
    return line;
}

} // namespace ToolArguments
