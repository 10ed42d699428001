// The walk over the package items and the bulk selection commands built on it.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "catalogue/packageroles.h"
#include "catalogue/unifyitem.h"
#include "catalogue/unifywidget.h"

#include <memory>

void MainWindow::forEachPackageItem(QTreeWidgetItem *parent,
                                    std::function<void(QTreeWidgetItem *)> callback)
{
    std::unique_ptr<Unify> node;
    if (parent)
        node = std::make_unique<UnifyItem>(parent);
    else
        node = std::make_unique<UnifyWidget>(ui->packageTree);

    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem *item = node->child(i);
        if (!item->data(0, PackagePathRole).toString().isEmpty())
            callback(item);
        if (item->childCount() > 0)
            forEachPackageItem(item, callback);
    }
}

void MainWindow::on_actionCurrent_triggered()
{
    forEachPackageItem(nullptr, [this](QTreeWidgetItem *item) {
        const int index = item->data(0, PackageIndexRole).toInt();
        item->setData(0, Qt::CheckStateRole,
                      int(packages.at(index).installed ? Qt::Checked : Qt::Unchecked));
    });
}

void MainWindow::on_actionAll_triggered()
{
    forEachPackageItem(nullptr, [](QTreeWidgetItem *item) {
        item->setData(0, Qt::CheckStateRole, int(Qt::Checked));
    });
}

void MainWindow::on_actionNone_triggered()
{
    forEachPackageItem(nullptr, [](QTreeWidgetItem *item) {
        item->setData(0, Qt::CheckStateRole, int(Qt::Unchecked));
    });
}
