/*
 * Ties the main window to one SDK folder and lists its packages again when the folder, the
 * channel, the obsolete packages setting or the tool options change. The constructor creates the
 * helpers, begins in the NoSdk state and applies the located folder last, which either starts a
 * scan or leaves a message in the status bar. setUiState() switches the actions on and off, and
 * the slots for rescanning and for channels rely on that instead of checking for a folder
 * themselves.
 */
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/filechooser.h"
#include "app/scanindicator.h"
#include "app/sdkfolderlabel.h"
#include "app/tooloptionssettings.h"
#include "app/tooloutputdialog.h"
#include "app/windowsettings.h"
#include "tamberlyconfig.h"
#include "tool/batchfile.h"
#include "tool/packagescan.h"
#include "tool/sdklocator.h"
#include "tool/toolplaces.h"
#include "tree/packagebrowser.h"
#include "tree/packagetreebuilder.h"
#include "widgets/elidedlabel.h"
#include "widgets/plaintext.h"

#include <QActionGroup>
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
    , ui(std::make_unique<Ui::MainWindow>())
    , statusLabel(nullptr)
    , channel(0)
{
    ui->setupUi(this);
    QApplication::setApplicationDisplayName(windowTitle());
    // The order of adding is the channel number that selectChannel() uses as an index: 0 is Stable
    // and 3 is Canary.
    channels = new QActionGroup(this);
    for (QAction *action : {ui->actionStable, ui->actionBeta, ui->actionDev, ui->actionCanary})
        channels->addAction(action);

    // It shows folder names and the tool's words, which are no markup, and however long
    // they are, they must not widen the window.
    auto *elidedStatus = new ElidedLabel;
    // A long text leaves the SDK folder beside it some room, and shows whole in its tool tip.
    elidedStatus->setPreferredCharacters(100);
    statusLabel = elidedStatus;
    ui->statusBar->addWidget(statusLabel, 0);
    // The counts of what is shown and pending come right after the status text.
    browser = new PackageBrowser(
        packages,
        {ui->packageTree, ui->filterEdit, ui->actionInstalled_only, ui->statusBar, ui->mainToolBar},
        this);
    sdkFolderLabel = new SdkFolderLabel;
    ui->statusBar->addPermanentWidget(sdkFolderLabel);
    windowSettings = new WindowSettings(this, ui->packageTree);
    treeBuilder = std::make_unique<PackageTreeBuilder>(ui->packageTree, iconProvider);
    // Read before the first listing, which already runs with them.
    toolOptions = new ToolOptionsSettings(this);
    connect(ui->actionTool_options, &QAction::triggered, this, [this] {
        // While toolProgram is empty the path is worked out from the SDK folder; with no folder
        // either, it stays empty.
        const QString tool = !toolProgram.isEmpty() || sdkRoot.isEmpty()
                                 ? toolProgram
                                 : ToolPlaces::programPath(sdkRoot);
        if (!toolOptions->edit(BatchFile::isBatchFile(tool)))
            return;
        // What is listed came with the options before; a listing under way too.
        if (scan)
            scan->cancel();
        // setUiState() enables Rescan in the Ready state only, so without a usable SDK the new
        // options simply wait for the next listing.
        if (ui->actionRescan->isEnabled())
            startScan();
    });
    fileChooser = new FileChooser(this);

    // Set before the folder is applied, so that the listing and tree actions are off until a scan
    // has brought results.
    setUiState(NoSdk);

    // This comes last because setSdkRoot() may start a scan at once and uses the status label, the
    // folder label and the tool options. The origin is set first, since setSdkRoot() may clear the
    // note beside the folder.
    const SdkLocator::Location location = SdkLocator::locate();
    sdkFolderLabel->setOrigin(location);
    setSdkRoot(location.directory);
}

// A scan still running ends with its tool, which reports nothing more.
MainWindow::~MainWindow() = default;

QList<QAction *> MainWindow::listingActions() const
{
    return QList<QAction *>{ui->actionRescan, ui->actionInclude_obsolete_packages}
           + channels->actions();
}

QList<QAction *> MainWindow::treeActions() const
{
    return {ui->actionApply_changes, ui->actionCollapse_all,  ui->actionExpand_all,
            ui->actionDisk_usage,    ui->actionProject_needs, ui->actionFrom_package_list,
            ui->actionPackage_list};
}

void MainWindow::setUiState(UiState state)
{
    const bool ready = state == Ready;
    ui->packageTree->setEnabled(ready);
    const QList<QAction *> scanDependent = listingActions() + treeActions();
    for (QAction *action : scanDependent)
        action->setEnabled(ready);
    // Another folder can be chosen without an SDK, which is the way out of that state, but not
    // while a scan runs.
    ui->actionChoose_SDK->setEnabled(state != Scanning);
}

void MainWindow::selectChannel(int channel)
{
    // The number must be a valid position in the group, 0 to 3. Checking the action from code does
    // not emit triggered(), so the slots below are not entered again and one scan starts.
    this->channel = channel;
    // The group unchecks the others.
    channels->actions().at(channel)->setChecked(true);
    startScan();
}

void MainWindow::setSdkRoot(const QString &directory)
{
    sdkRoot = directory;
    sdkFolderLabel->showFolder(directory);
    QString message;
    if (directory.isEmpty()) {
        message = tr("No Android SDK selected.");
    } else if (!QFileInfo(directory).isDir() || !ToolPlaces::isPresent(directory)) {
        sdkFolderLabel->clearNote();
        message = tr("Selected directory does not contain an Android SDK.") + QLatin1Char(' ')
                  + tr("Folder: %1.").arg(sdkFolderLabel->folder());
    } else {
        startScan();
        return;
    }
    // The options' note is added to the message and then cleared, so that it is shown once. When a
    // scan starts instead, this function returns earlier and leaves the note in place.
    statusLabel->setText(PlainText::withVisibleControls(message + toolOptions->note()));
    toolOptions->clearNote();
    setUiState(NoSdk);
}

// setupUi() connects the on_..._triggered slots by name, so renaming a slot or its action in the
// form breaks the connection without a compile error.
void MainWindow::on_actionChoose_SDK_triggered()
{
    const QString directory = QFileDialog::getExistingDirectory(
        this, tr("Select Android SDK directory..."), QString(), QFileDialog::ShowDirsOnly);
    // An empty path means the dialog was cancelled; the present folder and its listing stay.
    if (directory.isEmpty())
        return;
    sdkRoot = directory;
    // A folder picked by hand has no located origin, so the one found at startup is reset.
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
    // Keeps the application's name from being interpreted as markup.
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
    // setUiState() does not touch this action, so it can be used during a scan too. exec() runs
    // its own event loop, which goes on handling events while the dialog is open.
    ToolOutputDialog dialog(lastListing, this);
    dialog.exec();
}
