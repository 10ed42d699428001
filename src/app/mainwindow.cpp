#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/scanindicator.h"
#include "app/sdkfolderlabel.h"
#include "app/sdklocator.h"
#include "app/tooloutputdialog.h"
#include "catalogue/packagescan.h"
#include "catalogue/plaintext.h"
#include "app/packagebrowser.h"
#include "app/windowsettings.h"
#include "catalogue/sdktool.h"
#include "tamberlyconfig.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QUrl>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , statusLabel(nullptr)
    , channel(0)
{
    ui->setupUi(this);
    QApplication::setApplicationDisplayName(windowTitle());

    statusLabel = new QLabel;
    // It shows folder names and the tool's words, which are no markup.
    statusLabel->setTextFormat(Qt::PlainText);
    ui->statusBar->addWidget(statusLabel, 0);
    // The counts of what is shown and pending come right after the status text.
    browser = new PackageBrowser(packages,
                                 {ui->packageTree, ui->filterEdit, ui->actionInstalled_only,
                                  ui->statusBar, ui->mainToolBar},
                                 this);
    scanIndicator = new ScanIndicator;
    ui->statusBar->addWidget(scanIndicator, 0);
    connect(scanIndicator, &ScanIndicator::cancelRequested, this, &MainWindow::cancelScan);
    sdkFolderLabel = new SdkFolderLabel;
    ui->statusBar->addPermanentWidget(sdkFolderLabel);
    windowSettings = new WindowSettings(this, ui->packageTree);

    setUiState(NoSdk);

    const SdkLocator::Location location = SdkLocator::locate();
    sdkFolderLabel->setOrigin(location);
    setSdkRoot(location.directory);
}

MainWindow::~MainWindow()
{
    // A scan still running ends here, before the form it reports into is gone.
    delete scan;
    SdkTool::stopProcesses(this);
    delete ui;
}

void MainWindow::setUiState(UiState state)
{
    const bool ready = state == Ready;
    ui->packageTree->setEnabled(ready);
    for (QAction *action : {ui->actionRescan, ui->actionApply_changes, ui->actionCollapse_all,
                            ui->actionExpand_all, ui->actionInclude_obsolete_packages,
                            ui->actionStable, ui->actionBeta, ui->actionDev, ui->actionCanary})
        action->setEnabled(ready);
    ui->actionChoose_SDK->setEnabled(state != Scanning);
}

void MainWindow::selectChannel(int channel)
{
    this->channel = channel;
    ui->actionStable->setChecked(channel == 0);
    ui->actionBeta->setChecked(channel == 1);
    ui->actionDev->setChecked(channel == 2);
    ui->actionCanary->setChecked(channel == 3);
    startScan();
}

void MainWindow::setSdkRoot(const QString &directory)
{
    sdkRoot = directory;
    sdkFolderLabel->showFolder(directory);
    QString message;
    if (directory.isEmpty()) {
        message = tr("No Android SDK selected.");
    } else if (!QFileInfo(directory).isDir() || !SdkTool::isPresent(directory)) {
        sdkFolderLabel->clearNote();
        message = tr("Selected directory does not contain an Android SDK.") + QLatin1Char(' ')
            + tr("Folder: %1.").arg(sdkFolderLabel->folder());
    } else {
        startScan();
        return;
    }
    statusLabel->setText(PlainText::withVisibleControls(message));
    setUiState(NoSdk);
}

void MainWindow::on_actionChoose_SDK_triggered()
{
    const QString directory = QFileDialog::getExistingDirectory(
        this, tr("Select Android SDK directory..."), QString(), QFileDialog::ShowDirsOnly);
    if (directory.isEmpty())
        return;
    sdkRoot = directory;
    sdkFolderLabel->setOrigin({});
    sdkFolderLabel->showFolder(directory);
    startScan();
}

void MainWindow::on_actionRescan_triggered()
{
    startScan();
}

void MainWindow::on_actionE_xit_triggered()
{
    close();
}

void MainWindow::on_actionExpand_all_triggered()
{
    ui->packageTree->expandAll();
}

void MainWindow::on_actionCollapse_all_triggered()
{
    ui->packageTree->collapseAll();
}

void MainWindow::on_actionAbout_tamberly_triggered()
{
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setText(QApplication::applicationDisplayName() + QLatin1Char('\n')
                + tr("Version: %1").arg(QApplication::applicationVersion()));
    box.setIconPixmap(QIcon(QStringLiteral(":/rsrc/ic_launcher.png"))
                          .pixmap(QSize(64, 64), QIcon::Normal, QIcon::Off));
    box.exec();
}

void MainWindow::on_actionAbout_Qt_triggered()
{
    QApplication::aboutQt();
}

void MainWindow::on_actionInclude_obsolete_packages_triggered()
{
    startScan();
}

void MainWindow::on_actionStable_triggered()
{
    selectChannel(0);
}

void MainWindow::on_actionBeta_triggered()
{
    selectChannel(1);
}

void MainWindow::on_actionDev_triggered()
{
    selectChannel(2);
}

void MainWindow::on_actionCanary_triggered()
{
    selectChannel(3);
}

void MainWindow::on_actionHomepage_triggered()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral(TAMBERLY_HOMEPAGE), QUrl::TolerantMode));
}

void MainWindow::on_actionTool_output_triggered()
{
    ToolOutputDialog dialog(lastListing, this);
    dialog.exec();
}
