#include "catalogue/treefilter.h"

#include "catalogue/packageroles.h"

#include <QSet>
#include <QTreeWidget>
#include <QVector>

namespace {

bool isPackageItem(const QTreeWidgetItem *item)
{
    return !item->data(0, PackagePathRole).toString().isEmpty();
}

// The position of the item's record in packages, or -1.
int recordOf(const QTreeWidgetItem *item, const PackageList &packages)
{
    bool valid = false;
    const int index = item->data(0, PackageIndexRole).toInt(&valid);
    return valid && index >= 0 && index < packages.size() ? index : -1;
}

// Every item below root, parents before their children, without recursion: paths can nest
// as deep as a listing makes them.
template<typename Visit>
void forEachItem(QTreeWidgetItem *root, Visit visit)
{
    QVector<QTreeWidgetItem *> pending{root};
    while (!pending.isEmpty()) {
        QTreeWidgetItem *parent = pending.takeLast();
        for (int i = parent->childCount() - 1; i >= 0; --i) {
            QTreeWidgetItem *item = parent->child(i);
            if (visit(item) && item->childCount() > 0)
                pending.append(item);
        }
    }
}

} // namespace

TreeFilter::Counts TreeFilter::apply(QTreeWidget *tree, const PackageList &packages,
                                     const PackageFilter &filter)
{
    const bool active = filter.isActive();
    Counts counts;
    // First which packages match and so which groups have something to show...
    QVector<bool> matching(packages.size(), true);
    QSet<const QTreeWidgetItem *> shownGroups;
    forEachItem(tree->invisibleRootItem(), [&](QTreeWidgetItem *item) {
        if (!isPackageItem(item))
            return true;
        ++counts.total;
        const int record = recordOf(item, packages);
        if (active && record >= 0 && !filter.matches(packages.at(record))) {
            matching[record] = false;
            return true;
        }
        for (const QTreeWidgetItem *up = item->parent(); up && !shownGroups.contains(up);
             up = up->parent())
            shownGroups.insert(up);
        return true;
    });

    // ...then the items below shown groups take their state. Below a hidden group nothing
    // needs to change: that group hides it all, and its items are set when it is shown again.
    forEachItem(tree->invisibleRootItem(), [&](QTreeWidgetItem *item) {
        bool shown = shownGroups.contains(item);
        if (isPackageItem(item)) {
            const int record = recordOf(item, packages);
            const bool matches = record < 0 || matching.at(record);
            counts.shown += matches ? 1 : 0;
            shown = shown || matches;
        }
        if (item->isHidden() == shown)
            item->setHidden(!shown);
        if (shown && active && item->childCount() > 0 && !item->isExpanded())
            item->setExpanded(true);
        return shown;
    });
    return counts;
}

bool TreeFilter::isShown(const QTreeWidgetItem *item)
{
    for (; item; item = item->parent())
        if (item->isHidden())
            return false;
    return true;
}
