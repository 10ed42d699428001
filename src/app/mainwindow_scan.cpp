// The package scan: runs the tool's listing and hands its output to the tree rebuild.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "catalogue/sdktool.h"
#include "catalogue/toolprocess.h"

#include <QLabel>
#include <QProcess>

void MainWindow::startScan()
{
    if (sdkRoot.isEmpty())
        return;
    setUiState(Scanning);
    statusLabel->setText(tr("Scanning..."));

    auto *process = new ToolProcess(this);
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError) {
        // Reported here once: a crash also ends in finished(), which must not act again.
        process->disconnect(this);
        scanFailed(tr("Failed to launch sdkmanager: %1").arg(process->errorString()));
        SdkTool::releaseLater(process);
    });
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, process](int exitCode, QProcess::ExitStatus) {
                process->deleteLater();
                if (exitCode != 0) {
                    scanFailed(tr("Failed to enumerate packages."));
                    return;
                }
                finishScan(process->readAllStandardOutput());
            });

    const QStringList arguments = SdkTool::listingArguments(
        ui->actionInclude_obsolete_packages->isChecked(), channel);
    process->setWorkingDirectory(sdkRoot);
    // Nobody reads the tool's standard error; do not let it pile up in memory.
    process->setStandardErrorFile(QProcess::nullDevice());
    SdkTool::start(process, SdkTool::programPath(sdkRoot), arguments);
}

void MainWindow::scanFailed(const QString &message)
{
    statusLabel->setText(message);
    // The tree and the previous packages stay as they were; a wrong directory can be
    // replaced without a restart.
    ui->actionRescan->setEnabled(true);
    ui->actionChoose_SDK->setEnabled(true);
}
