// The operation runner: one tool process per package, strictly one after another.
#include "changes/applychangeswizard.h"
#include "ui_applychangeswizard.h"

#include "catalogue/failurereason.h"
#include "catalogue/operationoutcome.h"
#include "catalogue/plaintext.h"
#include "catalogue/progressline.h"
#include "catalogue/sdktool.h"
#include "changes/consolewriter.h"
#include "catalogue/toolprocess.h"
#include "changes/licencepage.h"

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QProcess>

#include <algorithm>

void ApplyChangesWizard::startRun()
{
    // First: changing the buttons on show resets their states.
    setOption(QWizard::HaveCustomButton1, true);
    button(QWizard::CustomButton1)->setEnabled(true);
    button(QWizard::FinishButton)->setEnabled(false);
    button(QWizard::CancelButton)->setEnabled(false);
    button(QWizard::BackButton)->setEnabled(false);
    plan = makePlan();
    runProgram = listedTool();
    ui->progressBar->setMaximum(plan.size());
    consent = ui->licensePage->consent();
    if (!consent.accepted().isEmpty())
        acceptLicences();
    else
        runNextOperation();
}

QString ApplyChangesWizard::listedTool() const
{
    return toolProgram.isEmpty() ? SdkTool::programPath(sdkRoot) : toolProgram;
}

OperationPlan ApplyChangesWizard::makePlan() const
{
    return OperationPlan::arrange(uninstallList, installList,
                                  SdkTool::packageOf(sdkRoot, listedTool()));
}

void ApplyChangesWizard::acceptLicences()
{
    // Before anything is installed, the tool itself records the licences the user accepted
    // on the licence page, and no other, also those that no package of this run needs.
    acceptingLicences = true;
    console->appendMessage(
        tr("Accepting the licences %1...").arg(consent.accepted().join(QStringLiteral(", ")))
        + QLatin1Char('\n'));
    launchSdkManager(SdkTool::licenceArguments(channel));
}

bool ApplyChangesWizard::currentIsRemoval() const
{
    return plan.at(operationIndex).removal;
}

QString ApplyChangesWizard::currentPath() const
{
    return plan.at(operationIndex).package.path;
}

QString ApplyChangesWizard::program() const
{
    return runProgram;
}

void ApplyChangesWizard::runNextOperation()
{
    // The tool that was just installed takes over, so that removing the old one cannot
    // leave the rest of the run without a tool.
    if (operationIndex >= 0 && operationIndex == plan.successor()) {
        const QString next = SdkTool::programOfPackage(sdkRoot, currentPath());
        if (SdkTool::canRun(next)) {
            runProgram = next;
            console->appendMessage(
                tr("The operations that follow use %1.").arg(QDir::toNativeSeparators(next)));
        }
    }
    ++operationIndex;
    ui->progressBar->setValue(operationIndex);

    if (operationIndex >= plan.size()) {
        button(QWizard::FinishButton)->setEnabled(true);
        ui->progressPage->setSubTitle(tr("All operations completed."));
        endRun();
        return;
    }
    if (stopRequested) {
        endStopped(tr("Stopped after %1 of %2 operations, as asked.")
                       .arg(operationIndex)
                       .arg(plan.size()));
        return;
    }

    const bool removal = currentIsRemoval();
    const QString path = currentPath();
    console->appendMessage(
        (removal ? tr("Uninstalling '%1'...") : tr("Installing '%1'...")).arg(path)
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
    if (SdkTool::isBatchFile(program()) && !SdkTool::canPassToBatchFile(path)) {
        reportFailure(tr("The package path '%1' holds a character that cannot be passed safely "
                         "to %2; it was not passed to the tool.")
                          .arg(path, QDir::toNativeSeparators(program())));
        return;
    }
    launchSdkManager(removal ? SdkTool::removalArguments(path, channel)
                             : SdkTool::installationArguments(path, channel));
}

void ApplyChangesWizard::launchSdkManager(const QStringList &arguments)
{
    auto *process = new ToolProcess(this);
    tool = process;
    launched = true;
    outputTail.clear();
    errorTail.clear();
    // The licences' own run is judged by its exit code alone.
    outcome = OperationOutcome(acceptingLicences || currentIsRemoval()
                                   ? OperationOutcome::Removal
                                   : OperationOutcome::Installation);
    prompts = PromptScanner();
    questions.clear();
    answers = 0;
    started = false;
    inputOpen = true;
    ui->stepProgressBar->setValue(0);
    ui->stepProgressBar->show();
    ui->stepLabel->clear();
    ui->stepLabel->show();

    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // A tool that ends, or never reads, before its answer is written makes the write
        // fail; that is no failure of the operation, and its exit code still tells.
        if (error == QProcess::WriteError)
            return;
        // Reported here once: a crash also ends in finished(), which must not act again.
        process->disconnect(this);
        tool = nullptr;
        inputQuiet.stop();
        console->endOutput();
        QString message = tr("Failed to launch sdkmanager: %1").arg(process->errorString());
        if (error == QProcess::FailedToStart && SdkTool::runnablePrograms(sdkRoot).isEmpty())
            message += QLatin1Char(' ') + tr("Tried: %1.").arg(SdkTool::placesTried(sdkRoot));
        reportFailure(message);
        SdkTool::releaseLater(process);
    });
    connect(process, &QProcess::readyReadStandardOutput, this,
            [this, process] { readOutput(process, ConsoleWriter::StandardOutput); });
    connect(process, &QProcess::readyReadStandardError, this,
            [this, process] { readOutput(process, ConsoleWriter::StandardError); });
    connect(process, &QProcess::started, this, [this, process] {
        // The answer to the first licence question, which the user accepted on the licence
        // page; later questions are answered as they come. Output may have been read first.
        started = true;
        answerQuestions(process, QString());
    });
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, process](int exitCode, QProcess::ExitStatus) { operationEnded(process, exitCode); });

    process->setWorkingDirectory(sdkRoot);
    SdkTool::start(process, program(), arguments);
}

void ApplyChangesWizard::readOutput(QProcess *process, int channel)
{
    const bool standardOutput = channel == ConsoleWriter::StandardOutput;
    const QByteArray bytes =
        standardOutput ? process->readAllStandardOutput() : process->readAllStandardError();
    if (bytes.isEmpty())
        return;
    (standardOutput ? outputTail : errorTail).append(bytes);
    outcome.feed(standardOutput ? OperationOutcome::StandardOutput : OperationOutcome::StandardError,
                 bytes);
    const QString text = console->appendOutput(ConsoleWriter::Channel(channel), bytes);
    ui->droppedLabel->setVisible(console->droppedLines());
    if (!standardOutput)
        return;
    answerQuestions(process, text);
    showProgress(text);
}

void ApplyChangesWizard::answerQuestions(QProcess *process, const QString &output)
{
    questions += prompts.feed(output);
    if (!started || !inputOpen)
        return; // once closed, the tool reads the end of its input and says what it skipped
    // Where the user agreed to every licence, one answer goes at the start, before the first
    // question; then one for each, as the licence page decided for the licence it names.
    const int early = consent.acceptsOthers() && !acceptingLicences ? 1 : 0;
    while (answers < std::max(int(questions.size()), early)) {
        bool yes = true;
        if (answers < questions.size()) {
            const PromptScanner::Prompt &question = questions.at(answers);
            yes = acceptingLicences ? consent.acceptsInDialogue(question)
                                    : consent.allowsDuringInstallation(question.licence);
            if (!yes && !acceptingLicences && !refused) {
                refused = true;
                refusedLicence = question.licence;
            }
        }
        process->write(yes ? "y\n" : "n\n");
        ++answers;
    }
    // Output goes on: the tool is at work and may still ask.
    inputQuiet.start();
}

void ApplyChangesWizard::showProgress(const QString &output)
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
            ui->stepLabel->setText(PlainText::withVisibleControls(line.step()));
            ui->stepProgressBar->setValue(line.percent());
            return;
        }
        percent = start > 0 ? output.lastIndexOf(QLatin1Char('%'), start - 1) : -1;
    }
}

void ApplyChangesWizard::operationEnded(QProcess *process, int exitCode)
{
    readOutput(process, ConsoleWriter::StandardOutput);
    readOutput(process, ConsoleWriter::StandardError);
    process->deleteLater();
    tool = nullptr;
    inputQuiet.stop();
    console->endOutput();

    if (exitCode != 0) {
        QString message = tr("Process exit code %1").arg(exitCode);
        const FailureReason reason = FailureReason::diagnose(outputTail.bytes(), errorTail.bytes());
        if (reason.isKnown())
            message += QLatin1Char('\n') + reason.text();
        if (acceptingLicences)
            message = tr("sdkmanager could not accept the licences.") + QLatin1Char('\n') + message;
        reportFailure(message);
        return;
    }
    if (acceptingLicences) {
        acceptingLicences = false;
        runNextOperation();
        return;
    }
    if (refused) {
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

void ApplyChangesWizard::reportFailure(const QString &message)
{
    console->appendMessage(tr("Error performing operation."));
    console->appendMessage(message);
    endRun(QMessageBox::Critical, message);
}

void ApplyChangesWizard::stopPressed()
{
    if (!isRunning())
        return;
    if (!stopRequested) {
        stopRequested = true;
        console->appendMessage(tr("Stopping after the current package..."));
        return;
    }
    if (!tool)
        return;
    QMessageBox box(this);
    box.setIcon(QMessageBox::Warning);
    box.setText(tr("End sdkmanager now?"));
    box.setInformativeText(PlainText::withVisibleControls(
        acceptingLicences ? tr("Some of the licences may be left not accepted.")
                          : tr("'%1' may be left half installed or half removed.")
                                .arg(currentPath())));
    // After the informative text: the format applies to the labels that exist.
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    box.exec();
    // The tool may have ended while the question was open.
    if (box.clickedButton() != box.button(QMessageBox::Yes) || !tool)
        return;
    QProcess *process = tool;
    process->disconnect(this);
    tool = nullptr;
    inputQuiet.stop();
    SdkTool::releaseLater(process);
    console->endOutput();
    endStopped(acceptingLicences
                   ? tr("sdkmanager was ended while it accepted the licences.")
                   : tr("sdkmanager was ended while it worked on '%1', which may be left half "
                        "installed.")
                         .arg(currentPath()));
}

void ApplyChangesWizard::endStopped(const QString &message)
{
    QStringList done;
    QStringList notDone;
    for (int i = 0; i < plan.size(); ++i)
        (i < operationIndex ? done : notDone) << plan.at(i).package.path;
    QString text = message;
    if (!done.isEmpty())
        text += QLatin1Char('\n') + tr("Done: %1").arg(done.join(QStringLiteral(", ")));
    if (!notDone.isEmpty())
        text += QLatin1Char('\n') + tr("Not done: %1").arg(notDone.join(QStringLiteral(", ")));

    console->appendMessage(tr("Stopped."));
    console->appendMessage(text);
    ui->progressPage->setSubTitle(tr("Stopped."));
    endRun(QMessageBox::Warning, text);
}

void ApplyChangesWizard::endRun(QMessageBox::Icon icon, const QString &message)
{
    QMessageBox box;
    box.setIcon(icon);
    box.setTextFormat(Qt::PlainText);
    box.setText(PlainText::withVisibleControls(message));
    box.exec();
    button(QWizard::FinishButton)->setEnabled(true);
    endRun();
}

void ApplyChangesWizard::endRun()
{
    // Hiding the Stop button lets the wizard work out its other buttons afresh; the run
    // decided them.
    QVector<QPair<QAbstractButton *, bool>> states;
    for (WizardButton which : {QWizard::BackButton, QWizard::FinishButton, QWizard::CancelButton})
        states.append({button(which), button(which)->isEnabled()});
    setOption(QWizard::HaveCustomButton1, false);
    for (const auto &state : qAsConst(states))
        state.first->setEnabled(state.second);
    ui->stepProgressBar->hide();
    ui->stepLabel->hide();
}

bool ApplyChangesWizard::isRunning() const
{
    return currentPage() == ui->progressPage && !button(QWizard::FinishButton)->isEnabled();
}
