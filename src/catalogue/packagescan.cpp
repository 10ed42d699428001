/*
 * Runs a listing tool as a child process and collects what it prints until one outcome is settled.
 * Control goes from start() through launch() to the process's signals, which feed readOutput() and
 * processEnded(), and the scan closes through end(). While result is Running it is still open;
 * process points to the current tool and is null once that tool has been let go.
 */
#include "catalogue/packagescan.h"

#include "catalogue/sdktool.h"
#include "catalogue/toolprocess.h"

#include <QCoreApplication>
#include <QProcess>

// An empty list is replaced by the SDK's own tool path, so launch() has a first entry to take;
// inside the initialisers, programs means the parameter, not the member.
PackageScan::PackageScan(const QString &sdkRoot, const QStringList &programs,
                         const QStringList &arguments, QObject *parent)
    : QObject(parent)
    , sdkRoot(sdkRoot)
    , programs(programs.isEmpty() ? QStringList{SdkTool::programPath(sdkRoot)} : programs)
    , arguments(arguments)
{
}

PackageScan::~PackageScan()
{
    // Needed before the members go: ~QObject would delete the child processes only afterwards, and
    // their handlers use this object.
    SdkTool::stopProcesses(this);
}

void PackageScan::start()
{
    launch();
}

void PackageScan::launch()
{
    current = programs.at(next++);
    output.clear();
    outputTail.clear();
    errorTail.clear();

    auto *tool = new ToolProcess(this);
    process = tool;
    connect(tool, &QProcess::errorOccurred, this, [this, tool](QProcess::ProcessError) {
        // Reported here once: a crash also ends in finished(), which must not act again.
        tool->disconnect(this);
        errorText = tool->errorString();
        SdkTool::releaseLater(tool);
        process = nullptr;
        end(LaunchFailed);
    });
    connect(tool, &QProcess::readyReadStandardOutput, this, &PackageScan::readOutput);
    connect(tool, &QProcess::readyReadStandardError, this,
            [this, tool] { errorTail.append(tool->readAllStandardError()); });
    // The exit status can be ignored: a crash raises errorOccurred first, and that handler cuts
    // this connection.
    connect(tool, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this](int exitCode, QProcess::ExitStatus) { processEnded(exitCode); });
    tool->setWorkingDirectory(sdkRoot);
    SdkTool::start(tool, current, arguments);
}

void PackageScan::readOutput()
{
    const QByteArray bytes = process->readAllStandardOutput();
    output += bytes;
    outputTail.append(bytes);
    if (output.size() <= outputLimit)
        return;
    // A tool that never stops talking would take the machine's memory with it.
    process->disconnect(this);
    SdkTool::releaseLater(process);
    process = nullptr;
    output.clear();
    output.squeeze();
    errorText = QCoreApplication::translate("PackageScan",
                                            "The listing grew larger than %1 MB; the tool was "
                                            "stopped.")
                    .arg(outputLimit >> 20);
    end(TooLarge);
}

void PackageScan::processEnded(int exitCode)
{
    // Kept aside because readOutput() nulls process when the last bytes exceed the limit.
    QProcess *tool = process;
    readOutput();
    if (result != Running)
        return; // the rest was too much
    errorTail.append(tool->readAllStandardError());
    tool->deleteLater();
    process = nullptr;
    code = exitCode;
    if (exitCode == 0) {
        end(Listed);
        return;
    }
    // reason() reads the tails, so it has to come before launch() empties them. With two programs,
    // next is 1 after the first fails and launch() makes it 2, so a second failure finds no
    // further program and ends the scan.
    const bool oldToolsOnNewJava = reason().cause() == FailureReason::JavaTooNewForOldTools;
    if (oldToolsOnNewJava && next < programs.size()
        && SdkTool::packageOf(sdkRoot, programs.at(next)).startsWith(QLatin1String("cmdline-tools;"))) {
        switched = true;
        launch();
        return;
    }
    end(ExitCode);
}

void PackageScan::cancel()
{
    if (result != Running)
        return;
    if (process) {
        process->disconnect(this);
        SdkTool::releaseLater(process);
        process = nullptr;
    }
    errorText = QCoreApplication::translate("PackageScan", "Cancelled by the user.");
    end(Cancelled);
}

void PackageScan::end(Outcome outcome)
{
    // Set before the signal, so that a receiver calling record() sees ended as true.
    result = outcome;
    emit finished();
}

FailureReason PackageScan::reason() const
{
    return FailureReason::diagnose(outputTail.bytes(), errorTail.bytes());
}

ToolRunRecord PackageScan::record() const
{
    ToolRunRecord record;
    record.program = current;
    record.arguments = arguments;
    record.workingDirectory = sdkRoot;
    record.ended = result != Running;
    record.exitCode = code;
    record.error = errorText;
    record.standardOutput = outputTail.bytes();
    record.standardError = errorTail.bytes();
    record.standardOutputSize = outputTail.totalSize();
    record.standardErrorSize = errorTail.totalSize();
    return record;
}
