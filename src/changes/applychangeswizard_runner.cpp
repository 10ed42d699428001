// The operation runner: one tool process per package, strictly one after another.
#include "changes/applychangeswizard.h"
#include "ui_applychangeswizard.h"

#include "catalogue/sdktool.h"
#include "catalogue/toolprocess.h"

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <QProcess>

void ApplyChangesWizard::startRun()
{
    button(QWizard::FinishButton)->setEnabled(false);
    button(QWizard::CancelButton)->setEnabled(false);
    button(QWizard::BackButton)->setEnabled(false);
    ui->progressBar->setMaximum(uninstallList.size() + installList.size());
    runNextOperation();
}

void ApplyChangesWizard::runNextOperation()
{
    ++operationIndex;
    ui->progressBar->setValue(operationIndex);

    const int removals = uninstallList.size();
    if (operationIndex >= removals + installList.size()) {
        button(QWizard::FinishButton)->setEnabled(true);
        ui->progressPage->setSubTitle(tr("All operations completed."));
        return;
    }

    const bool removal = operationIndex < removals;
    const QString path = removal ? uninstallList.at(operationIndex).path
                                 : installList.at(operationIndex - removals).path;
    ui->outputArea->appendPlainText(
        (removal ? tr("Uninstalling '%1'...") : tr("Installing '%1'...")).arg(path)
        + QLatin1Char('\n'));

    // Paths come from package sites; one that starts with '-' would be taken for an option.
    if (path.startsWith(QLatin1Char('-'))) {
        reportFailure(tr("The package path '%1' starts with '-' and would be read by "
                         "sdkmanager as an option; it was not passed to the tool.")
                          .arg(path));
        return;
    }
    const QString program = SdkTool::programPath(sdkRoot);
    if (SdkTool::isBatchFile(program) && !SdkTool::canPassToBatchFile(path)) {
        reportFailure(tr("The package path '%1' holds a character that cannot be passed safely "
                         "to %2; it was not passed to the tool.")
                          .arg(path, QDir::toNativeSeparators(program)));
        return;
    }
    launchSdkManager(removal ? SdkTool::removalArguments(path)
                             : SdkTool::installationArguments(path));
}

void ApplyChangesWizard::launchSdkManager(const QStringList &arguments)
{
    auto *process = new ToolProcess(this);
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // A tool that ends, or never reads, before its answer is written makes the write
        // fail; that is no failure of the operation, and its exit code still tells.
        if (error == QProcess::WriteError)
            return;
        // Reported here once: a crash also ends in finished(), which must not act again.
        process->disconnect(this);
        reportFailure(tr("Failed to launch sdkmanager: %1").arg(process->errorString()));
        SdkTool::releaseLater(process);
    });
    connect(process, &QProcess::readyReadStandardOutput, this,
            [this, process] { appendOutput(process->readAllStandardOutput()); });
    connect(process, &QProcess::readyReadStandardError, this,
            [this, process] { appendOutput(process->readAllStandardError()); });
    connect(process, &QProcess::started, this, [process] {
        // The answer to the licence question the user accepted on the licence page.
        process->write("y\n");
        process->closeWriteChannel();
    });
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, process](int exitCode, QProcess::ExitStatus) {
                appendOutput(process->readAllStandardOutput());
                appendOutput(process->readAllStandardError());
                process->deleteLater();
                if (exitCode != 0)
                    reportFailure(tr("Process exit code %1").arg(exitCode));
                else
                    runNextOperation();
            });

    process->setWorkingDirectory(sdkRoot);
    SdkTool::start(process, SdkTool::programPath(sdkRoot), arguments);
}

void ApplyChangesWizard::appendOutput(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    ui->outputArea->appendPlainText(
        QString::fromUtf8(bytes.constData(), nul < 0 ? bytes.size() : nul));
}

void ApplyChangesWizard::reportFailure(const QString &message)
{
    ui->outputArea->appendPlainText(tr("Error performing operation."));
    ui->outputArea->appendPlainText(message);
    QMessageBox box;
    box.setIcon(QMessageBox::Critical);
    box.setText(message);
    box.exec();
    button(QWizard::FinishButton)->setEnabled(true);
}

bool ApplyChangesWizard::isRunning() const
{
    return currentPage() == ui->progressPage && !button(QWizard::FinishButton)->isEnabled();
}
