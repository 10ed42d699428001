#include "catalogue/sdktool.h"

#include "catalogue/toolprocess.h"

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
    // SDKs ship the tool as a batch file; the .exe comes first where one exists.
    return {QStringLiteral("tools/bin/sdkmanager.exe"), QStringLiteral("tools/bin/sdkmanager.bat"),
            QStringLiteral("cmdline-tools/latest/bin/sdkmanager.bat")};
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
    const auto quoted = [](const QString &text) {
        return QLatin1Char('"') + text + QLatin1Char('"');
    };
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

void start(QProcess *process, const QString &program, const QStringList &arguments)
{
#ifdef Q_OS_WIN
    if (isBatchFile(program)) {
        // Named in full, so that no cmd.exe in the working directory is found first.
        QString shell = qEnvironmentVariable("ComSpec");
        if (shell.isEmpty())
            shell = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"))
                + QStringLiteral("\\System32\\cmd.exe");
        process->setProgram(shell);
        process->setArguments({});
        process->setNativeArguments(batchCommandLine(program, arguments));
        process->start(QIODevice::ReadWrite);
        return;
    }
#endif
    process->start(program, arguments, QIODevice::ReadWrite);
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
        auto *tool = qobject_cast<ToolProcess *>(process);
        if (tool && tool->state() != QProcess::NotRunning) {
            // Gone once the tool is, without holding up the window for the grace period.
            QObject::connect(tool, qOverload<int, QProcess::ExitStatus>(&QProcess::finished),
                             tool, &QObject::deleteLater);
            tool->endGroup();
            return;
        }
        process->close();
        process->deleteLater();
    });
}

void stopProcesses(QObject *owner)
{
    const auto processes = owner->findChildren<QProcess *>(QString(), Qt::FindDirectChildrenOnly);
    for (QProcess *process : processes) {
        process->disconnect(owner);
        if (auto *tool = qobject_cast<ToolProcess *>(process)) {
            tool->endGroupAndWait();
        } else if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
        delete process;
    }
}

} // namespace SdkTool
