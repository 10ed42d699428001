#include "catalogue/sdktool.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <algorithm>

namespace SdkTool {

namespace {

bool entryExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QStringList relativePaths()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("tools/bin/sdkmanager.exe")};
#else
    // Current SDKs only ship the command-line tools package.
    return {QStringLiteral("tools/bin/sdkmanager"),
            QStringLiteral("cmdline-tools/latest/bin/sdkmanager")};
#endif
}

bool isPresent(const QString &sdkRoot)
{
    const QDir root(sdkRoot);
    const QStringList places = relativePaths();
    return std::any_of(places.cbegin(), places.cend(), [&root](const QString &place) {
        return entryExists(root.absoluteFilePath(place));
    });
}

QString programPath(const QString &sdkRoot)
{
    const QDir root(sdkRoot);
    const QStringList places = relativePaths();
    for (const QString &place : places) {
        const QString path = root.absoluteFilePath(place);
        if (entryExists(path))
            return path;
    }
    return root.absoluteFilePath(places.constFirst());
}

QStringList listingArguments(bool includeObsolete, int channel)
{
    QStringList arguments{QStringLiteral("--list"), QStringLiteral("--verbose")};
    if (includeObsolete)
        arguments << QStringLiteral("--include_obsolete");
    arguments << QStringLiteral("--channel=%1").arg(channel);
    return arguments;
}

QStringList removalArguments(const QString &packagePath)
{
    return {QStringLiteral("--uninstall"), packagePath};
}

QStringList installationArguments(const QString &packagePath)
{
    return {packagePath};
}

void releaseLater(QProcess *process)
{
    QTimer::singleShot(0, process, [process] {
        process->close();
        process->deleteLater();
    });
}

void stopProcesses(QObject *owner)
{
    const auto processes = owner->findChildren<QProcess *>(QString(), Qt::FindDirectChildrenOnly);
    for (QProcess *process : processes) {
        process->disconnect(owner);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
        delete process;
    }
}

} // namespace SdkTool
