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
    return {QStringLiteral("--uninstall"), packagePath, QStringLiteral("--channel=%1").arg(channel)};
}

QStringList installationArguments(const QString &packagePath, int channel)
{
    return {packagePath, QStringLiteral("--channel=%1").arg(channel)};
}

QStringList licenceArguments(int channel)
{
    return {QStringLiteral("--licenses"), QStringLiteral("--channel=%1").arg(channel)};
}

} // namespace ToolArguments
