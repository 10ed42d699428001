#include "fakesdk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

FakeSdk::FakeSdk(ToolPlace place, const QString &folderTemplate)
    : directory(folderTemplate)
{
    // QFile creates no folders, so writeState and setControl need this one to exist, even with
    // NoTool.
    QDir(directory.path()).mkpath(QStringLiteral(".standin"));
    if (place != NoTool)
        toolFile = addTool(place);
}

QString FakeSdk::addTool(ToolPlace place)
{
    QDir root(directory.path());
    // Only CmdlineTools gets its own folder; ToolsBatch shares tools/bin with Tools.
    const QString bin = place == CmdlineTools ? QStringLiteral("cmdline-tools/latest/bin")
                                              : QStringLiteral("tools/bin");
    root.mkpath(bin);
#ifdef Q_OS_WIN
    if (place != Tools) {
        // Like the real batch file: the program beside it gets every argument as given.
        const QString batchFile = root.absoluteFilePath(bin + QStringLiteral("/sdkmanager.bat"));
        QFile::copy(QStringLiteral(STANDIN_PATH),
                    root.absoluteFilePath(bin + QStringLiteral("/sdkmanager-standin.exe")));
        QFile batch(batchFile);
        batch.open(QIODevice::WriteOnly);
        // %~dp0 is the batch file's own folder, so the call does not depend on the working
        // directory; the last line hands on the program's exit code.
        batch.write("@echo off\r\n\"%~dp0sdkmanager-standin.exe\" %*\r\nexit /b %ERRORLEVEL%\r\n");
        return batchFile;
    }
    const QString tool = root.absoluteFilePath(bin + QStringLiteral("/sdkmanager.exe"));
#else
    const QString tool = root.absoluteFilePath(bin + QStringLiteral("/sdkmanager"));
#endif
    // QFile::copy does not overwrite, so a second call for the same place keeps the program
    // already there.
    QFile::copy(QStringLiteral(STANDIN_PATH), tool);
    QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
    return tool;
}

void FakeSdk::writeState(const QString &name, const QByteArray &content)
{
    QFile file(root() + QStringLiteral("/.standin/") + name);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(content);
}

void FakeSdk::setCatalogue(const QString &catalogue)
{
    writeState(QStringLiteral("catalogue"), catalogue.toUtf8());
}

QString FakeSdk::catalogue() const
{
    QFile file(root() + QStringLiteral("/.standin/catalogue"));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

void FakeSdk::setListing(const QByteArray &listing)
{
    writeState(QStringLiteral("listing"), listing);
}

void FakeSdk::setControl(const QString &key, const QString &value)
{
    QFile file(root() + QStringLiteral("/.standin/control"));
    // Appends, unlike writeState: earlier settings stay, and setting a key twice leaves two lines
    // in call order.
    file.open(QIODevice::WriteOnly | QIODevice::Append);
    file.write(QStringLiteral("%1=%2\n").arg(key, value).toUtf8());
}

namespace {

QString seriesFolder(FakeSdk::Series series)
{
    return series == FakeSdk::LicenceRuns ? QStringLiteral("licence-runs") : QStringLiteral("runs");
}

} // namespace

QByteArray FakeSdk::runFile(int run, const QString &name, Series series) const
{
    // Run 2 of LicenceRuns with the name "input" is read from .standin/licence-runs/2/input.
    QFile file(QStringLiteral("%1/.standin/%2/%3/%4")
                   .arg(root(), seriesFolder(series))
                   .arg(run)
                   .arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

int FakeSdk::runCount(Series series) const
{
    QFile file(QStringLiteral("%1/.standin/%2/count").arg(root(), seriesFolder(series)));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().trimmed().toInt();
}

QStringList FakeSdk::arguments(int run, Series series) const
{
    const QByteArray joined = runFile(run, QStringLiteral("arguments"), series);
    QStringList arguments;
    // The bytes "a\0\0" split into "a", "" and "", and dropping the last leaves "a" and an empty
    // argument. A missing file splits into one empty piece, which is dropped too, giving an empty
    // list.
    for (const QByteArray &argument : joined.split('\0'))
        arguments << QString::fromUtf8(argument);
    arguments.removeLast(); // each argument ends in NUL
    return arguments;
}

QStringList FakeSdk::environment(int run, Series series) const
{
    QStringList variables;
    const QByteArray joined = runFile(run, QStringLiteral("environment"), series);
    for (const QByteArray &variable : joined.split('\0'))
        if (!variable.isEmpty())
            variables << QString::fromUtf8(variable);
    return variables;
}

QString FakeSdk::workingDirectory(int run) const
{
    return QDir::fromNativeSeparators(QString::fromUtf8(runFile(run, QStringLiteral("directory"))));
}

QByteArray FakeSdk::input(int run, Series series) const
{
    return runFile(run, QStringLiteral("input"), series);
}

QString FakeSdk::secondAnswer(int run) const
{
    return QString::fromUtf8(runFile(run, QStringLiteral("second-answer")));
}

QString FakeSdk::program(int run, Series series) const
{
    return QDir::fromNativeSeparators(
        QString::fromUtf8(runFile(run, QStringLiteral("program"), series)));
}

qint64 FakeSdk::pid(int run, Series series) const
{
    // A missing file or unreadable number gives 0, which processGone does not report as gone.
    return runFile(run, QStringLiteral("pid"), series).trimmed().toLongLong();
}

bool FakeSdk::licenceAccepted(const QString &licence) const
{
    return QFileInfo::exists(root() + QStringLiteral("/licenses/") + licence);
}

void FakeSdk::setLicenceText(const QString &licence, const QString &text)
{
    writeState(QStringLiteral("licence-") + licence, text.toUtf8());
}

qint64 FakeSdk::grandchildPid(int run) const
{
    return runFile(run, QStringLiteral("grandchild-pid")).trimmed().toLongLong();
}

bool FakeSdk::isInstalled(const QString &path, const QString &version) const
{
    const QStringList lines = catalogue().split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // In "1 0 0 p 2 Text", separated by tabs, field 3 is the path p and field 4 the version 2.
        // The empty piece after the final newline has one field and is skipped; the first matching
        // line decides.
        if (fields.size() >= 6 && fields.at(3) == path && fields.at(4) == version)
            return fields.at(0) == QLatin1String("1");
    }
    return false;
}

QByteArray readTestData(const QString &name)
{
    QFile file(QStringLiteral(TEST_DATA_DIR "/") + name);
    // Aborts the test program, so a missing file cannot pass for empty data.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test data %s", qPrintable(name));
    return file.readAll();
}

bool processExists(qint64 pid)
{
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (!process)
        return false;
    // An ended process can still be opened while a handle to it remains, so a wait of zero
    // decides: a timeout means it is still running.
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
#else
    // Signal 0 only checks the target. An error other than ESRCH, such as EPERM for another user's
    // process, still means that it exists.
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
#endif
}

bool processGone(qint64 pid)
{
    // An id of 0 can mean not yet recorded, and kill would take it as the caller's own process
    // group, so ids below 1 are not called gone.
    return pid > 0 && !processExists(pid);
}
