#include "tool/sdklocator.h"

#include "tool/toolplaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <QHash>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

const char *const sdkHome = "ANDROID_SDK_HOME";
// The variables of the Android tools, in the order they prefer them.
const char *const fallbacks[] = {"ANDROID_HOME", "ANDROID_SDK_ROOT"};

} // namespace

SdkLocator::Location SdkLocator::locate(const Environment &environment,
                                        const QString &defaultFolder, const HoldsSdk &holdsSdk)
{
    const QString home = environment(sdkHome);
    if (!home.isEmpty() && holdsSdk(home))
        return {home, QString::fromLatin1(sdkHome), false, QString()};

    // ANDROID_SDK_HOME names the Android tools' settings folder in their own sense; many
    // users set it to that, and their SDK with one of these.
    for (const char *name : fallbacks) {
        const QString value = environment(name);
        if (!value.isEmpty() && holdsSdk(value))
            return {value, QString::fromLatin1(name), false,
                    home.isEmpty() ? QString() : QString::fromLatin1(sdkHome)};
    }
    if (!home.isEmpty())
        return {home, QString::fromLatin1(sdkHome), false, QString()};
    for (const char *name : fallbacks) {
        const QString value = environment(name);
        if (!value.isEmpty())
            return {value, QString::fromLatin1(name), false, QString()};
    }
    if (!defaultFolder.isEmpty() && holdsSdk(defaultFolder))
        return {defaultFolder, QString(), true, QString()};
    return {};
}

SdkLocator::Location SdkLocator::locate()
{
    // Each variable read once: an undecodable name costs a descriptor.
    QHash<QByteArray, QString> values;
    const auto environment = [&values](const char *name) {
        const QByteArray key(name);
        const auto known = values.constFind(key);
        if (known != values.cend())
            return known.value();
#ifdef Q_OS_WIN
        const QString value
            = qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QString();
#else
        const QString value
            = qEnvironmentVariableIsSet(name) ? accessPath(qgetenv(name)) : QString();
#endif
        values.insert(key, value);
        return value;
    };
    const auto holdsSdk = [](const QString &directory) {
        return QFileInfo(directory).isDir() && ToolPlaces::isPresent(directory);
    };
    const Location location = locate(environment, defaultFolder(), holdsSdk);
    // Only the folder in use needs what stands in for its name.
    for (const QString &value : qAsConst(values))
        if (value != location.directory)
            releaseAccessPath(value);
    return location;
}

QString SdkLocator::defaultFolder()
{
#ifdef Q_OS_WIN
    const QString local = qEnvironmentVariable("LOCALAPPDATA");
    return local.isEmpty() ? QString() : QDir::cleanPath(local + QStringLiteral("/Android/Sdk"));
#else
    return QDir::homePath() + QStringLiteral("/Android/Sdk");
#endif
}

QString SdkLocator::accessPath(const QByteArray &name)
{
    const QString decoded = QFile::decodeName(name);
#ifdef Q_OS_LINUX
    if (name.isEmpty() || QFile::encodeName(decoded) == name)
        return decoded;
    // Qt cannot name a file whose name is not valid in the system's encoding. An open
    // descriptor of the directory can stand in for it: the kernel resolves
    // /proc/self/fd/<n> to the directory, in this process and, as the descriptor is
    // inherited, in the tool it starts.
    const int directory = ::open(name.constData(), O_RDONLY | O_DIRECTORY);
    if (directory < 0)
        return decoded;
    return QStringLiteral("/proc/self/fd/%1").arg(directory);
#else
    return decoded;
#endif
}

void SdkLocator::releaseAccessPath(const QString &accessPath)
{
#ifdef Q_OS_LINUX
    static const QLatin1String prefix("/proc/self/fd/");
    bool number = false;
    const int descriptor
        = accessPath.startsWith(prefix) ? accessPath.mid(prefix.size()).toInt(&number) : -1;
    if (number && descriptor > 2)
        ::close(descriptor);
#else
    Q_UNUSED(accessPath)
#endif
}

QString SdkLocator::displayName(const QString &accessPath)
{
#ifdef Q_OS_LINUX
    if (accessPath.startsWith(QLatin1String("/proc/self/fd/")))
        return QFileInfo(accessPath).symLinkTarget();
#endif
    return accessPath;
}
