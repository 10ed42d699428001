// The walk over the package items and the bulk selection commands built on it.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "tree/packagebrowser.h"
#include "tree/packageitem.h"
#include "tree/packageroles.h"
#include "tree/packagewalk.h"

// The leading :: picks the free function, which the member of the same name would otherwise hide.
void MainWindow::forEachPackageItem(QTreeWidgetItem *parent,
                                    std::function<void(QTreeWidgetItem *)> callback)
{
    ::forEachPackageItem(ui->packageTree, parent, callback);
}

// With a filter set, each command acts on the packages it shows only.
void MainWindow::on_actionCurrent_triggered()
{
    forEachPackageItem(nullptr, [this](QTreeWidgetItem *item) {
        if (!browser->isInReach(item))
            return;
        // The index points into packages, so it holds only while tree and list are replaced
        // together, as finishScan and clearTree do.
        const int index = item->data(0, PackageIndexRole).toInt();
        item->setData(0, Qt::CheckStateRole, int(PackageItem::noChangeState(packages.at(index))));
    });
}

void MainWindow::on_actionUpdate_all_triggered()
{
    forEachPackageItem(nullptr, [this](QTreeWidgetItem *item) {
        const int index = item->data(0, PackageIndexRole).toInt();
        // Only ever adds ticks: a package without an update keeps the mark it had, a pending
        // removal included.
        if (browser->isInReach(item) && packages.at(index).isUpdatable())
            item->setData(0, Qt::CheckStateRole, int(Qt::Checked));
    });
}

void MainWindow::on_actionAll_triggered()
{
    forEachPackageItem(nullptr, [this](QTreeWidgetItem *item) {
        // Installed and new packages alike get the tick; those out of reach keep their marks.
        if (browser->isInReach(item))
            item->setData(0, Qt::CheckStateRole, int(Qt::Checked));
    });
}

void MainWindow::on_actionNone_triggered()
{
    forEachPackageItem(nullptr, [this](QTreeWidgetItem *item) {
        // For an installed package a cleared box asks for its removal, unlike
        // on_actionCurrent_triggered, which goes back to no change.
        if (browser->isInReach(item))
            item->setData(0, Qt::CheckStateRole, int(Qt::Unchecked));
    });
}
