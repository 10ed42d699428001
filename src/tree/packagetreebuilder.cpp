#include "tree/packagetreebuilder.h"

#include "tree/naturalorder.h"
#include "tree/packageitem.h"
#include "tree/packageroles.h"
#include "tree/unifyitem.h"

#include <QFileIconProvider>
#include <QHeaderView>
#include <QSet>
#include <QTreeWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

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
    std::stable_sort(named.begin(), named.end(),
                     [&order](const auto &a, const auto &b) { return order(a.first, b.first); });
    for (int i = 0; i < named.size(); ++i)
        level[i] = named.at(i).second;
}

} // namespace

PackageTreeBuilder::PackageTreeBuilder(QTreeWidget *tree, const QFileIconProvider &iconProvider)
    : tree(tree)
    , iconProvider(iconProvider)
{ }

void PackageTreeBuilder::build(const PackageList &packages)
{
    // Built away from the view, so that the view is not told of every single item.
    QTreeWidgetItem topLevel;
    newChildren.resize(1);
    if (folderIcon.isNull()) {
        folderIcon = iconProvider.icon(QFileIconProvider::Folder);
        fileIcon = iconProvider.icon(QFileIconProvider::File);
    }
    joined = false;
    QSet<QPair<QString, QString>> updates;
    for (const PackageInfo &package : packages)
        if (package.isUpdatable())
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
    tree->addTopLevelItems(topLevel.takeChildren());
    // What sortItems(0, Qt::AscendingOrder) leaves behind besides the order.
    tree->header()->setSortIndicator(0, Qt::AscendingOrder);
    // Every item that has children; unlike expandAll(), this does not also record each
    // leaf as expanded, which costs a persistent index per package.
    for (QTreeWidgetItem *group : qAsConst(newGroups))
        group->setExpanded(true);
    newGroups.clear();
}

int PackageTreeBuilder::groupItem(int parent, int level, const QStringRef &component)
{
    // The listing is sorted by path, so a package mostly shares its groups with the one
    // before it.
    const int lastParent = level == 0 ? -1 : lastGroups.value(level - 1, -2);
    if (level < lastGroups.size() && lastParent == parent
        && newGroups.at(lastGroups.at(level))->data(0, GroupKeyRole).toString() == component)
        return lastGroups.at(level);
    lastGroups.resize(level);

    const QString key = component.toString();
    // Only this build adds items, and package items carry no group key, so the group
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

void PackageTreeBuilder::addPackageItem(int index, const PackageInfo &package)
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
            joined = true;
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
