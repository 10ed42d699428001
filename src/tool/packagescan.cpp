/*
 * Drives one tool run at a time and turns how it went into a single outcome. launch() starts the
 * next program and connects its output to readOutput() and its end to runEnded(). From there
 * runEnded() either launches another program or settles the scan through end(), which cancel() and
 * the output limit also use. Exit code, program and failure reason are those of the run launched
 * last.
 */
#include "tool/packagescan.h"

#include "tool/toolplaces.h"
#include "tool/toolrun.h"

PackageScan::PackageScan(const QString &sdkRoot, const QStringList &programs,
                         const QStringList &arguments, QObject *parent, qint64 outputLimit)
    : QObject(parent)
    , sdkRoot(sdkRoot)
    , programs(programs.isEmpty() ? QStringList{ToolPlaces::programPath(sdkRoot)} : programs)
    , arguments(arguments)
    , outputLimit(outputLimit)
{ }

PackageScan::~PackageScan() = default;

void PackageScan::start()
{
    launch();
}

void PackageScan::launch()
{
    output.clear();
    // This may be called from the old run's own ended signal, so that run is deleted later, from
    // the event loop.
    if (run)
        run->deleteLater();
    // The index moves on at once: while a program runs, next already points at the one to try
    // after it.
    run = new ToolRun(sdkRoot, programs.at(next++), arguments, this);
    run->setOptions(toolOptions);
    connect(run, &ToolRun::outputRead, this, &PackageScan::readOutput);
    connect(run, &ToolRun::ended, this, &PackageScan::runEnded);
    run->start();
}

QString PackageScan::program() const
{
    return run ? run->program() : QString();
}

int PackageScan::exitCode() const
{
    return run ? run->exitCode() : 0;
}

void PackageScan::readOutput(const QByteArray &bytes)
{
    output += bytes;
    if (output.size() <= outputLimit)
        return;
    // A tool that never stops talking would take the machine's memory with it.
    run->release();
    output.clear();
    output.squeeze();
    errorText
        = tr("The listing grew larger than %1 MB; the tool was stopped.").arg(outputLimit >> 20);
    end(TooLarge);
}

void PackageScan::runEnded()
{
    if (run->state() == ToolRun::State::LaunchFailed) {
        errorText = run->record().error;
        failureMessage = run->failure();
        end(LaunchFailed);
        return;
    }
    if (run->state() == ToolRun::State::Crashed) {
        errorText = failureMessage = run->failure();
        end(Crashed);
        return;
    }
    if (run->exitCode() == 0) {
        end(Listed);
        return;
    }
    // Asked before launch() replaces run, since reason() reads the output tails of the run that
    // failed.
    const bool oldToolsOnNewJava = reason().cause() == FailureReason::JavaTooNewForOldTools;
    if (oldToolsOnNewJava && next < programs.size()
        && ToolPlaces::packageOf(sdkRoot, programs.at(next))
               .startsWith(QLatin1String("cmdline-tools;"))) {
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
    run->release();
    errorText = tr("Cancelled by the user.");
    end(Cancelled);
}

void PackageScan::end(Outcome outcome)
{
    // Set before the signal, so that slots already see the final outcome.
    result = outcome;
    emit finished();
}

FailureReason PackageScan::reason() const
{
    return FailureReason::diagnose(run->outputTail().bytes(), run->errorTail().bytes(),
                                   toolOptions);
}

ToolRunRecord PackageScan::record() const
{
    ToolRunRecord record = run->record(errorText);
    // Tells whether the scan has ended, whatever the run itself recorded.
    record.ended = result != Running;
    return record;
}
