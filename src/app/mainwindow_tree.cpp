// The tree rebuild: one item per package under group items shared by their path prefixes.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "catalogue/packagelisting.h"
#include "catalogue/packageroles.h"
#include "catalogue/unifyitem.h"
#include "catalogue/unifywidget.h"

#include <QLabel>

#include <memory>

void MainWindow::finishScan(const QByteArray &output)
{
    groupItems.clear();
    ui->packageTree->clear();
    packages = parsePackageListing(output);
    for (int i = 0; i < packages.size(); ++i)
        addPackageItem(i, packages.at(i));
    groupItems.clear();

    statusLabel->setText(tr("Scan complete."));
    ui->packageTree->expandAll();
    ui->packageTree->resizeColumnToContents(0);
    ui->packageTree->resizeColumnToContents(1);
    ui->packageTree->sortItems(0, Qt::AscendingOrder);
    setUiState(Ready);
}

void MainWindow::addPackageItem(int index, const PackageInfo &package)
{
    const QStringList components = package.path.split(QLatin1Char(';'));
    std::unique_ptr<Unify> parent = std::make_unique<UnifyWidget>(ui->packageTree);
    QTreeWidgetItem *parentItem = nullptr;
    for (int i = 0; i < components.size() - 1; ++i) {
        const QString &component = components.at(i);
        // Only this rebuild adds items, and package items carry no group key, so the group
        // remembered for (parent, component) is the first matching child.
        QTreeWidgetItem *&group = groupItems[qMakePair(parentItem, component)];
        if (!group) {
            group = new QTreeWidgetItem;
            group->setText(0, component);
            group->setData(0, GroupKeyRole, component);
            group->setIcon(0, iconProvider.icon(QFileIconProvider::Folder));
            parent->addChild(group);
        }
        parentItem = group;
        parent = std::make_unique<UnifyItem>(group);
    }

    auto *item = new QTreeWidgetItem;
    item->setToolTip(0, tr("Component path: %1").arg(package.path));
    item->setData(0, PackagePathRole, package.path);
    item->setData(0, PackageIndexRole, index);
    item->setText(0, components.constLast());
    item->setText(1, package.version);
    item->setText(2, package.description);
    item->setIcon(0, iconProvider.icon(QFileIconProvider::File));
    item->setCheckState(0, package.installed ? Qt::Checked : Qt::Unchecked);
    parent->addChild(item);
}
