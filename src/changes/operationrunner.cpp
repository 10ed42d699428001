#include "changes/operationrunner.h"

#include "tool/batchfile.h"
#include "tool/failurereason.h"
#include "tool/progressline.h"
#include "tool/releasedtools.h"
#include "tool/toolarguments.h"
#include "tool/toolplaces.h"
#include "tool/toolrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// What is kept of an operation's standard output for a question to the user.
constexpr int keptRecentOutput = 8 * 1024;

// The tool records an accepted licence in a file of the SDK's licences folder; null where
// there is none.
QByteArray licenceRecord(const QString &sdkRoot, const QString &licence)
{
    QFile file(QDir(sdkRoot).filePath(QStringLiteral("licenses/") + licence));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray content = file.readAll();
    return content.isNull() ? QByteArray("") : content;
}

} // namespace

OperationRunner::OperationRunner(const QString &sdkRoot, QObject *parent)
    : QObject(parent)
    , sdkRoot(sdkRoot)
{
    inputQuiet.setSingleShot(true);
    inputQuiet.setInterval(inputQuietPeriodMs);
    connect(&inputQuiet, &QTimer::timeout, this, [this] {
        inputOpen = false;
        if (run)
            run->closeInput();
    });
}

OperationRunner::~OperationRunner() = default;

void OperationRunner::start(const OperationPlan &plan, const QString &program,
                            const LicenceConsent &consent)
{
    operations = plan;
    runProgram = program;
    this->consent = consent;
    current = State::Running;
    if (!consent.accepted().isEmpty())
        acceptLicences();
    else
        runNextOperation();
}

void OperationRunner::acceptLicences()
{
    // Before anything is installed, the tool itself records the licences the user accepted
    // on the licence page, and no other, also those that no package of this run needs.
    acceptingLicences = true;
    acceptedByTheTool.clear();
    // A file that was there before proves nothing: the tool asks again for a licence whose
    // record is of an older text.
    recordsBefore.clear();
    for (const QString &licence : consent.accepted())
        recordsBefore.insert(licence, licenceRecord(sdkRoot, licence));
    emit message(
        tr("Accepting the licences %1...").arg(consent.accepted().join(QStringLiteral(", ")))
        + QLatin1Char('\n'));
    launchSdkManager(ToolArguments::licenceArguments(channel));
}

bool OperationRunner::currentIsRemoval() const
{
    return operations.at(index).removal;
}

QString OperationRunner::currentPath() const
{
    return index >= 0 && index < operations.size() ? operations.at(index).package.path : QString();
}

void OperationRunner::finishOperation()
{
    // The tool that was just installed takes over, so that removing the old one cannot
    // leave the rest of the run without a tool.
    if (index >= 0 && index == operations.successor()) {
        const QString next = ToolPlaces::programOfPackage(sdkRoot, currentPath());
        if (ToolPlaces::canRun(next)) {
            runProgram = next;
            emit message(
                tr("The operations that follow use %1.").arg(QDir::toNativeSeparators(next)));
        }
    }
}

void OperationRunner::runNextOperation()
{
    finishOperation();
    ++index;
    startOperation();
}

void OperationRunner::startOperation()
{
    emit operationStarted(index);
    if (index >= operations.size()) {
        end(State::Completed);
        return;
    }
    if (stopping) {
        endStopped(
            tr("Stopped after %1 of %2 operations, as asked.").arg(index).arg(operations.size()));
        return;
    }

    const bool removal = currentIsRemoval();
    const QString path = currentPath();
    emit message((removal ? tr("Uninstalling '%1'...") : tr("Installing '%1'...")).arg(path)
                 + QLatin1Char('\n'));

    // A listed name that was not valid text cannot be given back to the tool as it was.
    if (path.contains(QChar::ReplacementCharacter)) {
        reportFailure(tr("The package path '%1' was not valid text in the listing and cannot be "
                         "passed back to sdkmanager unchanged; it was not passed to the tool.")
                          .arg(path));
        return;
    }
    // Paths come from package sites; one that starts with '-' would be taken for an option.
    if (path.startsWith(QLatin1Char('-'))) {
        reportFailure(tr("The package path '%1' starts with '-' and would be read by "
                         "sdkmanager as an option; it was not passed to the tool.")
                          .arg(path));
        return;
    }
    if (BatchFile::isBatchFile(runProgram) && !BatchFile::canPassToBatchFile(path)) {
        reportFailure(tr("The package path '%1' holds a character that cannot be passed safely "
                         "to %2; it was not passed to the tool.")
                          .arg(path, QDir::toNativeSeparators(runProgram)));
        return;
    }
    launchSdkManager(removal ? ToolArguments::removalArguments(path, channel)
                             : ToolArguments::installationArguments(path, channel));
}

void OperationRunner::launchSdkManager(const QStringList &arguments)
{
    run = new ToolRun(sdkRoot, runProgram, arguments, this);
    run->setOptions(toolOptions);
    launched = true;
    // The licences' own run is judged by its exit code alone.
    outcome = OperationOutcome(acceptingLicences || currentIsRemoval()
                                   ? OperationOutcome::Removal
                                   : OperationOutcome::Installation);
    decoders[StandardOutput] = OutputDecoder();
    decoders[StandardError] = OutputDecoder();
    prompts = PromptScanner();
    questions.clear();
    answers = 0;
    started = false;
    inputOpen = true;
    askingUser = false;
    refused = false;
    refusedLicence.clear();
    recentOutput.clear();
    emit toolStarted();

    connect(run, &ToolRun::outputRead, this,
            [this](const QByteArray &bytes) { readOutput(StandardOutput, bytes); });
    connect(run, &ToolRun::errorOutputRead, this,
            [this](const QByteArray &bytes) { readOutput(StandardError, bytes); });
    connect(run, &ToolRun::started, this, [this] {
        // The answer to the first licence question, which the user accepted on the licence
        // page; later questions are answered as they come. Output may have been read first.
        started = true;
        answerQuestions(QString());
    });
    connect(run, &ToolRun::ended, this, &OperationRunner::runEnded);
    run->start();
}

void OperationRunner::readOutput(Channel channel, const QByteArray &bytes)
{
    outcome.feed(channel == StandardOutput ? OperationOutcome::StandardOutput
                                           : OperationOutcome::StandardError,
                 bytes);
    const QString text = decoders[channel].decode(bytes);
    emit toolOutput(channel, text);
    // Output goes on: the tool is at work and may still ask.
    if (inputOpen && !askingUser && !acceptingLicences)
        inputQuiet.start();
    if (channel != StandardOutput)
        return;
    recentOutput = (recentOutput + text).right(keptRecentOutput);
    answerQuestions(text);
    showProgress(text);
}

void OperationRunner::answerQuestions(const QString &output)
{
    questions += prompts.feed(output);
    if (!started || !inputOpen || askingUser)
        return; // once closed, the tool reads the end of its input and says what it skipped
    // Where the user agreed to every licence, one answer goes at the start, before the first
    // question; then one for each: a licence question as the licence page decided for the
    // licence it names, any other by the user.
    const int early = consent.acceptsOthers() && !acceptingLicences ? 1 : 0;
    while (answers < std::max(int(questions.size()), early)) {
        if (answers >= questions.size()) {
            write(true);
            continue;
        }
        const PromptScanner::Prompt &question = questions.at(answers);
        if (!question.isAboutLicence()) {
            askingUser = true;
            inputQuiet.stop();
            emit questionAsked(question.question, recentLines(12));
            return;
        }
        const bool yes = acceptingLicences ? consent.acceptsInDialogue(question)
                                           : consent.allowsDuringInstallation(question.licence);
        if (acceptingLicences && yes && !question.licence.isEmpty())
            acceptedByTheTool.insert(question.licence);
        if (!yes && !acceptingLicences && !refused) {
            refused = true;
            refusedLicence = question.licence;
        }
        write(yes);
    }
    // The licence runs keep their input until the tool ends: they never need its end.
    if (!acceptingLicences)
        inputQuiet.start();
}

void OperationRunner::write(bool yes)
{
    run->write(yes ? "y\n" : "n\n");
    ++answers;
}

void OperationRunner::answer(bool yes)
{
    if (!askingUser || !run)
        return;
    askingUser = false;
    write(yes);
    answerQuestions(QString());
}

QString OperationRunner::recentLines(int lines) const
{
    QStringList kept = recentOutput.split(QLatin1Char('\n'));
    // The question itself, which ends the output, is shown apart.
    kept.removeLast();
    for (QString &line : kept)
        line = line.mid(line.lastIndexOf(QLatin1Char('\r')) + 1);
    return kept.mid(std::max(0, int(kept.size()) - lines)).join(QLatin1Char('\n'));
}

void OperationRunner::showProgress(const QString &output)
{
    // The latest state the tool drew, between carriage returns; only a line with a '%' can
    // be one, and most of a flood has none.
    const auto isLineEnd = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    for (int percent = output.lastIndexOf(QLatin1Char('%')); percent >= 0;) {
        int start = percent;
        while (start > 0 && !isLineEnd(output.at(start - 1)))
            --start;
        int end = percent;
        while (end < output.size() && !isLineEnd(output.at(end)))
            ++end;
        const ProgressLine line = ProgressLine::parse(output.mid(start, end - start));
        if (line.isValid()) {
            emit progress(line.percent(), line.step());
            return;
        }
        percent = start > 0 ? output.lastIndexOf(QLatin1Char('%'), start - 1) : -1;
    }
}

void OperationRunner::runEnded()
{
    ToolRun *ended = run;
    run = nullptr;
    ended->deleteLater();
    inputQuiet.stop();
    askingUser = false;
    emit toolEnded();

    if (ended->state() == ToolRun::State::LaunchFailed
        || ended->state() == ToolRun::State::Crashed) {
        reportFailure(ended->failure());
        return;
    }
    const int exitCode = ended->exitCode();
    if (exitCode != 0) {
        QString text = tr("Process exit code %1").arg(exitCode);
        const FailureReason reason = FailureReason::diagnose(
            ended->outputTail().bytes(), ended->errorTail().bytes(), ended->options());
        if (reason.isKnown())
            text += QLatin1Char('\n') + reason.text();
        if (acceptingLicences)
            text = tr("sdkmanager could not accept the licences.") + QLatin1Char('\n') + text;
        reportFailure(text);
        return;
    }
    if (acceptingLicences) {
        // An exit code of 0 says nothing of what it recorded: a tool that read the end of its
        // input, or asked for no licence, records none.
        const QString unrecorded = unrecordedLicences();
        if (!unrecorded.isEmpty()) {
            QString text = unrecorded;
            const QString words = recentLines(6).trimmed();
            if (!words.isEmpty())
                text += QLatin1Char('\n') + words;
            reportFailure(text);
            return;
        }
        acceptingLicences = false;
        runNextOperation();
        return;
    }
    if (refused) {
        if (consent.declined().contains(refusedLicence)) {
            reportFailure(tr("sdkmanager needs the licence '%1' for '%2', which you declined, so "
                             "it was not installed.")
                              .arg(refusedLicence, currentPath()));
            return;
        }
        const QString licence = refusedLicence.isEmpty()
                                    ? tr("a licence it did not name")
                                    : QStringLiteral("'%1'").arg(refusedLicence);
        reportFailure(tr("sdkmanager asked to accept %1, which the licence page did not show, "
                         "so it was declined and '%2' was not installed.")
                          .arg(licence, currentPath()));
        return;
    }
    // Exit code 0 may still mean that the package was skipped.
    const QString skipped = outcome.failure();
    if (!skipped.isEmpty()) {
        reportFailure(tr("sdkmanager did not install '%1':").arg(currentPath()) + QLatin1Char('\n')
                      + skipped);
        return;
    }
    runNextOperation();
}

QString OperationRunner::unrecordedLicences() const
{
    QStringList missing;
    for (const QString &licence : consent.accepted()) {
        // What the tool records, it records in the SDK's licences folder.
        const QByteArray record = licenceRecord(sdkRoot, licence);
        const bool recorded = acceptedByTheTool.contains(licence)
                              || (!record.isNull() && record != recordsBefore.value(licence));
        if (!recorded)
            missing << licence;
    }
    if (!missing.isEmpty())
        return tr("sdkmanager did not record the licences you accepted: %1.")
            .arg(missing.join(QStringLiteral(", ")));
    if (answers < questions.size())
        return tr("sdkmanager asked a question that was not answered: %1")
            .arg(questions.at(answers).question.trimmed());
    return QString();
}

void OperationRunner::reportFailure(const QString &text)
{
    end(State::Failed, text);
}

bool OperationRunner::canRetry() const
{
    return (current == State::Failed || current == State::Stopped) && index < operations.size();
}

bool OperationRunner::retry()
{
    if (!canRetry())
        return false;
    current = State::Running;
    stopping = false;
    resume();
    return true;
}

void OperationRunner::resume()
{
    // Never two tools at once: the tool that was ended may still be ending. The operation
    // that failed or was ended was not done; one that was not started yet, or the licences'
    // own run, starts as it would have.
    ReleasedTools::instance()->whenAllEnded(this, [this] {
        if (acceptingLicences || index < 0)
            acceptLicences();
        else
            startOperation();
    });
}

void OperationRunner::stopAfterCurrent()
{
    if (!isRunning() || stopping)
        return;
    stopping = true;
    emit message(tr("Stopping after the current package..."));
}

bool OperationRunner::endNow()
{
    if (!isRunning() || !run)
        return false;
    ToolRun *ended = run;
    run = nullptr;
    ended->release();
    ended->deleteLater();
    inputQuiet.stop();
    askingUser = false;
    emit toolEnded();
    endStopped(acceptingLicences
                   ? tr("sdkmanager was ended while it accepted the licences.")
                   : tr("sdkmanager was ended while it worked on '%1', which may be left half "
                        "installed.")
                         .arg(currentPath()));
    return true;
}

void OperationRunner::endStopped(const QString &text)
{
    QStringList done;
    QStringList notDone;
    for (int i = 0; i < operations.size(); ++i)
        (i < index ? done : notDone) << operations.at(i).package.path;
    QString stopped = text;
    if (!done.isEmpty())
        stopped += QLatin1Char('\n') + tr("Done: %1").arg(done.join(QStringLiteral(", ")));
    if (!notDone.isEmpty())
        stopped += QLatin1Char('\n') + tr("Not done: %1").arg(notDone.join(QStringLiteral(", ")));
    end(State::Stopped, stopped);
}

void OperationRunner::end(State state, const QString &text)
{
    current = state;
    emit finished(state, text);
}
