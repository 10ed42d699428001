// Package sets: what a project needs, and package lists to carry a set to another machine.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/filechooser.h"
#include "app/packagelistdialog.h"
#include "app/packagelistimportdialog.h"
#include "app/projectneedsdialog.h"
#include "project/projectreader.h"
#include "tool/packagelistreading.h"

namespace {

// Window-modal, and gone once closed.
void openDialog(QDialog *dialog)
{
    // No caller keeps a pointer to its dialog, so closing it must free it; otherwise each one
    // would stay a child of the window until that goes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace

void MainWindow::showProjectNeedsWhenListed(const QString &folder)
{
    // Waits for finishScan to pick it up. A failed or cancelled listing leaves it in place, so the
    // next complete one opens the dialog.
    projectWhenListed = folder;
}

void MainWindow::showProjectNeeds(const QString &folder)
{
    // Stored before the dialog is made, as the dialog is given this member, and the next folder
    // choice and the disk usage dialog read it later.
    lastProjectNeeds = ProjectNeeds(folder, readProject(folder));
    openDialog(new ProjectNeedsDialog(lastProjectNeeds, ui->packageTree, packages, this));
}

void MainWindow::on_actionProject_needs_triggered()
{
    const QString folder
        = fileChooser->choose(this, FileChooser::ProjectFolder, lastProjectNeeds.folder());
    if (!folder.isEmpty())
        showProjectNeeds(folder);
}

void MainWindow::on_actionFrom_package_list_triggered()
{
    const QString fileName = fileChooser->choose(this, FileChooser::PackageListToRead);
    if (fileName.isEmpty())
        return;
    // A reading that failed is passed on as well: the dialog shows its error and disables OK.
    openDialog(new PackageListImportDialog(readPackageListFile(fileName), fileName, ui->packageTree,
                                           packages, this));
}

void MainWindow::on_actionPackage_list_triggered()
{
    // The channel of the last complete listing, since the one selected may have changed since
    // then.
    openDialog(new PackageListDialog(ui->packageTree, packages, sdkRoot, listedChannel,
                                     *fileChooser, this));
}
