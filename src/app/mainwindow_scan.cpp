// The package scan: runs the tool's listing and hands its output to the tree rebuild.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/scanindicator.h"
#include "app/sdkfolderlabel.h"
#include "app/tooloptionssettings.h"
#include "tool/packagescan.h"
#include "tool/releasechannel.h"
#include "tool/releasedtools.h"
#include "tool/toolarguments.h"
#include "tool/toolplaces.h"
#include "tool/toolrun.h"
#include "tree/packagebrowser.h"
#include "tree/packageitem.h"
#include "tree/packageroles.h"
#include "widgets/plaintext.h"

#include <QLabel>

#include <utility>

void MainWindow::startScan()
{
    if (sdkRoot.isEmpty())
        return;
    // A tree belongs to one SDK folder and one channel; only a rescan of those keeps it on
    // show, greyed, until the new one is there.
    if (sdkRoot != treeFolder || channel != treeChannel)
        clearTree();
    setUiState(Scanning);
    statusLabel->setText(tr("Scanning...") + sdkFolderLabel->note());
    if (!scanIndicator) {
        // Made for the first listing, not before the window's first paint.
        scanIndicator = new ScanIndicator;
        ui->statusBar->addWidget(scanIndicator, 0);
        connect(scanIndicator, &ScanIndicator::cancelRequested, this, &MainWindow::cancelScan);
    }
    scanIndicator->setBusy(true);
    // On the tree's parent: a disabled widget shows the cursor of its first enabled parent.
    ui->centralWidget->setCursor(Qt::WaitCursor);

    const QStringList arguments = ToolArguments::listingArguments(
        ui->actionInclude_obsolete_packages->isChecked(), channel);
    auto *run = new PackageScan(sdkRoot, ToolPlaces::runnablePrograms(sdkRoot), arguments, this);
    run->setToolOptions(toolOptions->options());
    scan = run;
    const int scannedChannel = channel;
    connect(run, &PackageScan::finished, this, [this, run, scannedChannel] {
        if (run->outcome() == PackageScan::Listed) {
            listedChannel = scannedChannel;
            sdkFolderLabel->showChannel(listedChannel);
        }
        scanEnded(run);
    });
    run->start();
}

void MainWindow::listAfterRun()
{
    // Never two tools at once: a tool the run let go of may still be ending.
    ReleasedTools::instance()->whenAllEnded(this, [this] {
        startScan();
        scanAfterRun = scan != nullptr;
    });
}

void MainWindow::clearTree()
{
    ui->packageTree->clear();
    packages.clear();
    treeFolder.clear();
    treeChannel = -1;
    browser->treeRebuilt();
    // No tree, no channel it was listed on.
    sdkFolderLabel->showChannel(ReleaseChannel::Stable);
}

void MainWindow::forgetPendingChanges()
{
    forEachPackageItem(nullptr, [this](QTreeWidgetItem *item) {
        const int index = item->data(0, PackageIndexRole).toInt();
        item->setData(0, Qt::CheckStateRole, int(PackageItem::noChangeState(packages.at(index))));
    });
}

void MainWindow::scanEnded(PackageScan *ended)
{
    scan = nullptr;
    const bool afterRun = std::exchange(scanAfterRun, false);
    ended->deleteLater();
    lastListing = ended->record();
    ui->actionTool_output->setEnabled(true);
    scanIndicator->setBusy(false);
    ui->centralWidget->unsetCursor();

    const QString reason = ended->reason().text();
    const auto withReason = [&reason](const QString &text) {
        return reason.isEmpty() ? text : text + QLatin1Char(' ') + reason;
    };
    switch (ended->outcome()) {
    case PackageScan::Listed:
        toolProgram = ended->program();
        finishScan(ended->listing());
        if (ended->usedNextTool())
            statusLabel->setText(statusLabel->text() + QLatin1Char(' ')
                                 + tr("The old SDK Tools cannot run on this Java, so the "
                                      "command-line tools listed; they also apply the "
                                      "changes."));
        break;
    case PackageScan::LaunchFailed:
        scanFailed(ended->failure());
        break;
    case PackageScan::Crashed:
        scanFailed(tr("Failed to enumerate packages.") + QLatin1Char(' ') + ended->failure());
        break;
    case PackageScan::ExitCode:
        scanFailed(withReason(tr("Failed to enumerate packages.")));
        break;
    case PackageScan::TooLarge:
        scanFailed(tr("Failed to enumerate packages.") + QLatin1Char(' ') + ended->errorString());
        break;
    case PackageScan::Cancelled:
        scanFailed(tr("Scan cancelled."));
        // The tree of before is this folder's and channel's: it is as good as it was.
        if (ui->packageTree->topLevelItemCount() > 0)
            setUiState(Ready);
        break;
    case PackageScan::Running:
        break;
    }
    if (afterRun && ended->outcome() != PackageScan::Listed) {
        // The run happened: what the tree shows as pending is done or void.
        forgetPendingChanges();
        if (ended->outcome() == PackageScan::LaunchFailed
            && ToolPlaces::runnablePrograms(sdkRoot).isEmpty()) {
            clearTree();
            statusLabel->setText(PlainText::withVisibleControls(ToolRun::launchFailureText(
                ended->errorString(), ToolPlaces::placesTried(sdkRoot),
                tr("The SDK has no sdkmanager any more: installing the command-line tools "
                   "(cmdline-tools;latest), for instance from another SDK or from the "
                   "command-line tools' archive, brings it back."))));
        }
    }
    // Said once, after the first listing's own words.
    statusLabel->setText(statusLabel->text() + sdkFolderLabel->note());
    sdkFolderLabel->clearNote();
    statusLabel->setText(statusLabel->text() + PlainText::withVisibleControls(toolOptions->note()));
    toolOptions->clearNote();
}

void MainWindow::cancelScan()
{
    if (scan)
        scan->cancel();
}

void MainWindow::scanFailed(const QString &message)
{
    statusLabel->setText(PlainText::withVisibleControls(message));
    // The tree and the previous packages stay as they were. Everything that needs no tree
    // works again, so that a wrong directory or channel can be left without a restart.
    ui->actionChoose_SDK->setEnabled(true);
    const QList<QAction *> actions = listingActions();
    for (QAction *action : actions)
        action->setEnabled(true);
}
