// The walk over the package items and the bulk selection commands built on it.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/packagebrowser.h"
#include "catalogue/packageitem.h"
#include "catalogue/packageroles.h"
#include "catalogue/unifyitem.h"
#include "catalogue/unifywidget.h"

#include <memory>
#include <vector>

void MainWindow::forEachPackageItem(QTreeWidgetItem *parent,
                                    std::function<void(QTreeWidgetItem *)> callback)
{
    // One adaptor and position per level on the way down, kept here rather than on the call
    // stack: a listing's paths can nest deeper than the stack would take.
    struct Level
    {
        std::unique_ptr<Unify> node;
        int next;
    };
    std::vector<Level> levels;
    if (parent)
        levels.push_back({std::make_unique<UnifyItem>(parent), 0});
    else
        levels.push_back({std::make_unique<UnifyWidget>(ui->packageTree), 0});

    while (!levels.empty()) {
        Level &level = levels.back();
        if (level.next >= level.node->childCount()) {
            levels.pop_back();
            continue;
        }
        QTreeWidgetItem *item = level.node->child(level.next++);
        if (!item->data(0, PackagePathRole).toString().isEmpty())
            callback(item);
        if (item->childCount() > 0)
            levels.push_back({std::make_unique<UnifyItem>(item), 0});
    }
}

// With a filter set, each command acts on the packages it shows only.
void MainWindow::on_actionCurrent_triggered()
{
    forEachPackageItem(nullptr, [this](QTreeWidgetItem *item) {
        if (!browser->isInReach(item))
            return;
        const int index = item->data(0, PackageIndexRole).toInt();
        item->setData(0, Qt::CheckStateRole, int(PackageItem::noChangeState(packages.at(index))));
    });
}

void MainWindow::on_actionUpdate_all_triggered()
{
    forEachPackageItem(nullptr, [this](QTreeWidgetItem *item) {
        const int index = item->data(0, PackageIndexRole).toInt();
        if (browser->isInReach(item) && PackageItem::isUpdatable(packages.at(index)))
            item->setData(0, Qt::CheckStateRole, int(Qt::Checked));
    });
}

void MainWindow::on_actionAll_triggered()
{
    forEachPackageItem(nullptr, [this](QTreeWidgetItem *item) {
        if (browser->isInReach(item))
            item->setData(0, Qt::CheckStateRole, int(Qt::Checked));
    });
}

void MainWindow::on_actionNone_triggered()
{
    forEachPackageItem(nullptr, [this](QTreeWidgetItem *item) {
        if (browser->isInReach(item))
            item->setData(0, Qt::CheckStateRole, int(Qt::Unchecked));
    });
}
