// The tree rebuild: one item per package under group items shared by their path prefixes.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/packagebrowser.h"
#include "app/windowsettings.h"
#include "catalogue/naturalorder.h"
#include "catalogue/packageitem.h"
#include "catalogue/packagelisting.h"
#include "catalogue/packageroles.h"
#include "catalogue/unifyitem.h"

#include <QHeaderView>
#include <QSet>
#include <QLabel>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Deeper paths show their remaining levels joined in one group: the view lays out, and the
// items free, their levels by recursion, which a listing must not be able to exhaust.
const int maxGroupLevels = 64;

// Puts one level in NaturalOrder, stably, as QTreeWidget::sortItems would by its own
// comparison: items that compare equal keep the order they were added in. The listing comes
// sorted by path, so many levels are in order already.
void sortLevel(QVector<QTreeWidgetItem *> &level, const NaturalOrder &order)
{
    if (level.size() < 2)
        return;
    if (order.hasSortKeys()) {
        // Each name's key made once: the collator's own comparison costs more per pair than
        // a key costs per name.
        std::vector<std::pair<QCollatorSortKey, QTreeWidgetItem *>> keyed;
        keyed.reserve(size_t(level.size()));
        for (QTreeWidgetItem *item : qAsConst(level))
            keyed.emplace_back(order.sortKey(item->text(0)), item);
        const auto less = [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; };
        if (std::is_sorted(keyed.cbegin(), keyed.cend(), less))
            return;
        std::stable_sort(keyed.begin(), keyed.end(), less);
        for (int i = 0; i < level.size(); ++i)
            level[i] = keyed.at(size_t(i)).second;
        return;
    }
    bool sorted = true;
    for (int i = 1; i < level.size() && sorted; ++i)
        sorted = order.compare(level.at(i - 1)->text(0), level.at(i)->text(0)) <= 0;
    if (sorted)
        return;
    QVector<QPair<QString, QTreeWidgetItem *>> named;
    named.reserve(level.size());
    for (QTreeWidgetItem *item : qAsConst(level))
        named.append({item->text(0), item});
    std::stable_sort(named.begin(), named.end(), [&order](const auto &a, const auto &b) {
        return order(a.first, b.first);
    });
    for (int i = 0; i < named.size(); ++i)
        level[i] = named.at(i).second;
}

} // namespace

void MainWindow::finishScan(const QByteArray &output)
{
    ui->packageTree->clear();
    packages = parsePackageListing(output);

    // Built away from the view, so that the view is not told of every single item.
    QTreeWidgetItem topLevel;
    newChildren.resize(1);
    // The style makes these anew, from image files, on every call.
    if (folderIcon.isNull()) {
        folderIcon = iconProvider.icon(QFileIconProvider::Folder);
        fileIcon = iconProvider.icon(QFileIconProvider::File);
    }
    levelsJoined = false;
    // An update is shown on its installed package's row; the record of the newer version
    // gets none of its own.
    QSet<QPair<QString, QString>> updates;
    for (const PackageInfo &package : qAsConst(packages))
        if (PackageItem::isUpdatable(package))
            updates.insert({package.path, package.updateVersion});
    for (int i = 0; i < packages.size(); ++i) {
        const PackageInfo &package = packages.at(i);
        if (package.installed || !updates.contains({package.path, package.version}))
            addPackageItem(i, package);
    }
    groupItems.clear();
    lastGroups.clear();
    // Each level sorted and then given to its parent, from the top down (a group comes after
    // its parent in newGroups): an item added with descendants has them all walked.
    const NaturalOrder order;
    for (int i = -1; i < newGroups.size(); ++i) {
        QTreeWidgetItem *parent = i < 0 ? &topLevel : newGroups.at(i);
        QVector<QTreeWidgetItem *> &level = newChildren[i + 1];
        sortLevel(level, order);
        UnifyItem node(parent);
        for (QTreeWidgetItem *child : qAsConst(level))
            node.addChild(child);
    }
    newChildren.clear();
    ui->packageTree->addTopLevelItems(topLevel.takeChildren());
    // What sortItems(0, Qt::AscendingOrder) leaves behind besides the order.
    ui->packageTree->header()->setSortIndicator(0, Qt::AscendingOrder);

    QString status = tr("Scan complete.");
    if (levelsJoined)
        status += QLatin1Char(' ')
            + tr("Package paths of more than %1 levels show their deeper levels as one group.")
                  .arg(maxGroupLevels);
    statusLabel->setText(status);
    // Every item that has children; unlike expandAll(), this does not also record each
    // leaf as expanded, which costs a persistent index per package.
    for (QTreeWidgetItem *group : qAsConst(newGroups))
        group->setExpanded(true);
    newGroups.clear();
    windowSettings->fitColumns();
    browser->treeRebuilt();
    setUiState(Ready);
}

int MainWindow::groupItem(int parent, int level, const QStringRef &component)
{
    // The listing is sorted by path, so a package mostly shares its groups with the one
    // before it.
    const int lastParent = level == 0 ? -1 : lastGroups.value(level - 1, -2);
    if (level < lastGroups.size() && lastParent == parent
        && newGroups.at(lastGroups.at(level))->text(0) == component)
        return lastGroups.at(level);
    lastGroups.resize(level);

    const QString key = component.toString();
    // Only this rebuild adds items, and package items carry no group key, so the group
    // remembered for (parent, component) is the first matching child.
    const auto found = groupItems.constFind(qMakePair(parent, key));
    int group = found == groupItems.cend() ? -1 : found.value();
    if (group < 0) {
        auto *item = new QTreeWidgetItem;
        item->setText(0, key);
        item->setData(0, GroupKeyRole, key);
        item->setIcon(0, folderIcon);
        group = newGroups.size();
        groupItems.insert(qMakePair(parent, key), group);
        newChildren[parent + 1].append(item);
        newGroups.append(item);
        newChildren.append(QVector<QTreeWidgetItem *>());
    }
    lastGroups.append(group);
    return group;
}

void MainWindow::addPackageItem(int index, const PackageInfo &package)
{
    const QVector<QStringRef> components = package.path.splitRef(QLatin1Char(';'));
    const int groups = components.size() - 1;
    int parent = -1;
    for (int i = 0; i < qMin(groups, maxGroupLevels); ++i) {
        QStringRef component = components.at(i);
        if (i == maxGroupLevels - 1 && groups > maxGroupLevels) {
            // The last group shown holds the rest of the path's groups, ';' and all.
            const QStringRef &last = components.at(groups - 1);
            component = package.path.midRef(component.position(),
                                             last.position() + last.size() - component.position());
            levelsJoined = true;
        }
        parent = groupItem(parent, i, component);
    }
    if (components.size() == 1)
        lastGroups.clear();

    auto *item = new PackageItem(
        index, package, components.size() == 1 ? package.path : components.constLast().toString(),
        fileIcon);
    newChildren[parent + 1].append(item);
}
