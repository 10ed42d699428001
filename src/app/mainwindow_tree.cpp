// The tree rebuild: one item per package under group items shared by their path prefixes.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "catalogue/packageitem.h"
#include "catalogue/packagelisting.h"
#include "catalogue/packageroles.h"
#include "catalogue/unifyitem.h"

#include <QHeaderView>
#include <QLabel>

#include <algorithm>
#include <memory>

namespace {

// Orders every level as QTreeWidget::sortItems(0, Qt::AscendingOrder) does: a stable sort
// by the items' own comparison. The listing comes sorted by path, so most levels are in
// order already; only the others are taken apart, as that walks their whole subtrees.
void sortLevels(QTreeWidgetItem *parent)
{
    const auto less = [](const QTreeWidgetItem *a, const QTreeWidgetItem *b) { return *a < *b; };
    const int count = parent->childCount();
    bool sorted = true;
    for (int i = 1; i < count && sorted; ++i)
        sorted = !less(parent->child(i), parent->child(i - 1));
    if (!sorted) {
        QList<QTreeWidgetItem *> children = parent->takeChildren();
        std::stable_sort(children.begin(), children.end(), less);
        parent->addChildren(children);
    }
    for (int i = 0; i < count; ++i)
        if (parent->child(i)->childCount() > 0)
            sortLevels(parent->child(i));
}

} // namespace

void MainWindow::finishScan(const QByteArray &output)
{
    ui->packageTree->clear();
    packages = parsePackageListing(output);

    // Built away from the view, so that the view is not told of every single item.
    QTreeWidgetItem topLevel;
    newTopLevel = &topLevel;
    // The style makes these anew, from image files, on every call.
    if (folderIcon.isNull()) {
        folderIcon = iconProvider.icon(QFileIconProvider::Folder);
        fileIcon = iconProvider.icon(QFileIconProvider::File);
    }
    for (int i = 0; i < packages.size(); ++i)
        addPackageItem(i, packages.at(i));
    newTopLevel = nullptr;
    groupItems.clear();
    lastGroups.clear();
    sortLevels(&topLevel);
    ui->packageTree->addTopLevelItems(topLevel.takeChildren());
    // What sortItems(0, Qt::AscendingOrder) leaves behind besides the order.
    ui->packageTree->header()->setSortIndicator(0, Qt::AscendingOrder);

    statusLabel->setText(tr("Scan complete."));
    // Every item that has children; unlike expandAll(), this does not also record each
    // leaf as expanded, which costs a persistent index per package.
    for (QTreeWidgetItem *group : qAsConst(newGroups))
        group->setExpanded(true);
    newGroups.clear();
    ui->packageTree->resizeColumnToContents(0);
    ui->packageTree->resizeColumnToContents(1);
    setUiState(Ready);
}

QTreeWidgetItem *MainWindow::groupItem(QTreeWidgetItem *parent, int level,
                                       const QStringRef &component)
{
    // The listing is sorted by path, so a package mostly shares its groups with the one
    // before it.
    if (level < lastGroups.size() && lastGroups.at(level)->parent() == parent
        && lastGroups.at(level)->text(0) == component)
        return lastGroups.at(level);
    lastGroups.resize(level);

    const QString key = component.toString();
    // Only this rebuild adds items, and package items carry no group key, so the group
    // remembered for (parent, component) is the first matching child.
    QTreeWidgetItem *&group = groupItems[qMakePair(parent, key)];
    if (!group) {
        group = new QTreeWidgetItem;
        group->setText(0, key);
        group->setData(0, GroupKeyRole, key);
        group->setIcon(0, folderIcon);
        std::make_unique<UnifyItem>(parent)->addChild(group);
        newGroups.append(group);
    }
    lastGroups.append(group);
    return group;
}

void MainWindow::addPackageItem(int index, const PackageInfo &package)
{
    const QVector<QStringRef> components = package.path.splitRef(QLatin1Char(';'));
    QTreeWidgetItem *parent = newTopLevel;
    for (int i = 0; i < components.size() - 1; ++i)
        parent = groupItem(parent, i, components.at(i));
    if (components.size() == 1)
        lastGroups.clear();

    auto *item = new PackageItem(
        index, package, components.size() == 1 ? package.path : components.constLast().toString(),
        fileIcon);
    std::make_unique<UnifyItem>(parent)->addChild(item);
}
