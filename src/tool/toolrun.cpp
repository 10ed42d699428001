#include "tool/toolrun.h"

#include "tool/batchfile.h"
#include "tool/releasedtools.h"
#include "tool/toolarguments.h"
#include "tool/toolplaces.h"
#include "tool/toolprocess.h"

ToolRun::ToolRun(const QString &sdkRoot, const QString &program, const QStringList &arguments,
                 QObject *parent)
    : QObject(parent)
    , root(sdkRoot)
    , runProgram(program)
    , givenArguments(arguments)
    , runArguments(arguments)
{ }

void ToolRun::setOptions(const ToolOptions &options)
{
    toolOptions = options;
    const ToolOptions::Additions added = options.additions();
    runArguments = ToolArguments::withOptions(givenArguments, added.arguments);
    runVariables = added.variables;
}

ToolRun::~ToolRun()
{
    // A tool destroyed while it runs would report its end into a half destroyed owner.
    if (process) {
        process->disconnect(this);
        process->endGroupAndWait();
    }
}

void ToolRun::start()
{
    current = State::Running;
    if (refuseOptions())
        return;
    process = new ToolProcess(this);
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A tool that ends, or never reads, before its input is written makes the write
        // fail; that is no failure of the run, and its exit code still tells.
        if (error == QProcess::WriteError)
            return;
        // A tool that started and died ends in finished() too, which tells it.
        if (error == QProcess::Crashed)
            return;
        launchFailed(process->errorString(), error == QProcess::FailedToStart);
    });
    connect(process, &QProcess::started, this, [this] {
        toolStarted = true;
        if (!pendingInput.isEmpty())
            process->write(pendingInput);
        pendingInput.clear();
        if (inputClosing)
            process->closeWriteChannel();
        emit started();
    });
    connect(process, &QProcess::readyReadStandardOutput, this, &ToolRun::readOutput);
    connect(process, &QProcess::readyReadStandardError, this, &ToolRun::readErrorOutput);
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this](int exitCode, QProcess::ExitStatus status) {
                processEnded(exitCode, status == QProcess::CrashExit);
            });
    process->setWorkingDirectory(root);
    if (!runVariables.isEmpty()) {
        // Otherwise the tool inherits the environment untouched.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &variable : qAsConst(runVariables)) {
            const int equals = variable.indexOf(QLatin1Char('='));
            environment.insert(variable.left(equals), variable.mid(equals + 1));
        }
        process->setProcessEnvironment(environment);
    }
#ifdef Q_OS_WIN
    if (BatchFile::isBatchFile(runProgram)) {
        // Named in full, so that no cmd.exe in the working directory is found first.
        QString shell = qEnvironmentVariable("ComSpec");
        if (shell.isEmpty())
            shell = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"))
                    + QStringLiteral("\\System32\\cmd.exe");
        process->setProgram(shell);
        process->setArguments({});
        process->setNativeArguments(BatchFile::batchCommandLine(runProgram, runArguments));
        process->start(QIODevice::ReadWrite);
        return;
    }
#endif
    process->start(runProgram, runArguments, QIODevice::ReadWrite);
}

void ToolRun::write(const QByteArray &bytes)
{
    if (current != State::Running || inputClosing || toolEnded)
        return;
    if (toolStarted)
        process->write(bytes);
    else
        pendingInput += bytes;
}

void ToolRun::closeInput()
{
    if (current != State::Running || inputClosing || toolEnded)
        return;
    inputClosing = true;
    if (toolStarted)
        process->closeWriteChannel();
}

void ToolRun::readOutput()
{
    const QByteArray bytes = process->readAllStandardOutput();
    if (bytes.isEmpty())
        return;
    output.append(bytes);
    emit outputRead(bytes);
}

void ToolRun::readErrorOutput()
{
    const QByteArray bytes = process->readAllStandardError();
    if (bytes.isEmpty())
        return;
    errors.append(bytes);
    emit errorOutputRead(bytes);
}

void ToolRun::processEnded(int exitCode, bool crashed)
{
    // What is left on the channels comes before the end; a reader may release the run
    // meanwhile. Nothing more is written to a tool that has ended.
    toolEnded = true;
    readOutput();
    if (current != State::Running)
        return;
    readErrorOutput();
    if (current != State::Running)
        return;
    ToolProcess *ended = process;
    process = nullptr;
    ended->disconnect(this);
    ended->deleteLater();
    code = exitCode;
    if (crashed) {
#ifdef Q_OS_WIN
        failureText = tr("sdkmanager ended unexpectedly (exit status 0x%1).")
                          .arg(uint(exitCode), 8, 16, QLatin1Char('0'));
#else
        failureText = tr("sdkmanager ended unexpectedly (signal %1).").arg(exitCode);
#endif
        end(State::Crashed);
        return;
    }
    end(State::Exited);
}

void ToolRun::launchFailed(const QString &systemError, bool failedToStart)
{
    launchError = systemError;
    // The system's words alone say little: where it was looked for, and what is there.
    failureText = launchFailureText(
        systemError, failedToStart ? ToolPlaces::placesTried(root, runProgram) : QString());
    // Told here once: a crash also ends in finished(), which must not act again.
    detach();
    end(State::LaunchFailed);
}

QString ToolRun::launchFailureText(const QString &systemError, const QString &placesTried,
                                   const QString &advice)
{
    QString text = tr("Failed to launch sdkmanager: %1").arg(systemError);
    if (!advice.isEmpty())
        text += QStringLiteral(". ") + advice;
    if (!placesTried.isEmpty())
        text += QLatin1Char(' ') + tr("Tried: %1.").arg(placesTried);
    return text;
}

void ToolRun::release()
{
    if (current != State::Running)
        return;
    if (process)
        detach();
    current = State::Released;
}

void ToolRun::detach()
{
    ToolProcess *tool = process;
    process = nullptr;
    tool->disconnect(this);
    // No longer this run's, whose end would wait for it.
    ReleasedTools::instance()->adopt(tool);
}

bool ToolRun::refuseOptions()
{
    // Checked again for each run: the tool may be a batch file, which cannot be given
    // everything, and the Java folder may have gone since the options were set.
    const QVector<ToolOptions::Refusal> refused
        = toolOptions.refusals(BatchFile::isBatchFile(runProgram));
    if (refused.isEmpty())
        return false;
    launchError = tr("sdkmanager was not started: %1 Change it under Settings > Tool options.")
                      .arg(refused.constFirst().message);
    failureText = launchError;
    // Told from the event loop, as a tool that cannot be started is.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (current == State::Running)
                end(State::LaunchFailed);
        },
        Qt::QueuedConnection);
    return true;
}

void ToolRun::end(State state)
{
    current = state;
    emit ended();
}

ToolRunRecord ToolRun::record(const QString &error) const
{
    ToolRunRecord record;
    record.program = runProgram;
    record.arguments = runArguments;
    record.variables = runVariables;
    record.workingDirectory = root;
    record.ended = current != State::Running && current != State::NotStarted;
    record.exitCode = code;
    record.error = error.isEmpty() ? launchError : error;
    record.standardOutput = output.bytes();
    record.standardError = errors.bytes();
    record.standardOutputSize = output.totalSize();
    record.standardErrorSize = errors.totalSize();
    return record;
}
