#include "tree/treefilter.h"

#include "tree/packageitem.h"
#include "tree/packageroles.h"

#include <QTreeWidget>

#include <utility>

TreeFilter::TreeFilter(QTreeWidget *tree, const PackageList &packages)
    : tree(tree)
    , packages(packages)
{ }

void TreeFilter::treeRebuilt()
{
    nodes.clear();
    haystacks.clear();
    matching.clear();
}

TreeFilter::Counts TreeFilter::apply(const PackageFilter &filter)
{
    if (nodes.isEmpty())
        readShape();
    const bool active = filter.isActive();
    match(filter);
    Counts counts;

    // Which items have something to show: matching packages and the groups above them.
    QVector<bool> wanted(nodes.size(), false);
    for (int i = 0; i < nodes.size(); ++i) {
        const Node &node = nodes.at(i);
        if (!node.isPackage)
            continue;
        ++counts.total;
        if (node.record >= 0 && !matching.at(node.record))
            continue;
        wanted[i] = true;
        for (int up = node.parent; up >= 0 && !wanted.at(up); up = nodes.at(up).parent)
            wanted[up] = true;
    }

    // Only the items below a shown group take their state. Below a hidden group nothing needs
    // to change: that group hides it all, and its items are set when it is shown again.
    for (int i = 0; i < nodes.size(); ++i) {
        Node &node = nodes[i];
        node.shown = false;
        node.expanded = node.expanded && active;
        if (node.parent >= 0 && !nodes.at(node.parent).shown)
            continue;
        node.shown = wanted.at(i);
        const bool hide = !wanted.at(i);
        if (node.hidden != hide) {
            node.item->setHidden(hide);
            node.hidden = hide;
        }
        if (!node.shown)
            continue;
        if (node.isPackage)
            ++counts.shown;
        // Each group once, so that one the user collapses stays so while the filter is set.
        if (active && node.hasChildren && !node.expanded) {
            node.item->setExpanded(true);
            node.expanded = true;
        }
    }
    return counts;
}

bool TreeFilter::isShown(const QTreeWidgetItem *item)
{
    for (; item; item = item->parent())
        if (item->isHidden())
            return false;
    return true;
}

// Without recursion: paths can nest as deep as a listing makes them.
void TreeFilter::readShape()
{
    QVector<QPair<QTreeWidgetItem *, int>> pending{{tree->invisibleRootItem(), -1}};
    while (!pending.isEmpty()) {
        const auto [parent, parentNode] = pending.takeLast();
        for (int i = 0; i < parent->childCount(); ++i) {
            QTreeWidgetItem *item = parent->child(i);
            bool valid = false;
            const int index = item->data(0, PackageIndexRole).toInt(&valid);
            const bool isPackage = PackageItem::isPackage(item);
            nodes.append({item, parentNode,
                          isPackage && valid && index >= 0 && index < packages.size() ? index : -1,
                          isPackage, item->childCount() > 0, item->isHidden(), false, false});
            if (item->childCount() > 0)
                pending.append({item, nodes.size() - 1});
        }
    }
}

// Asks only the packages whose answer can have changed since the last filtering.
void TreeFilter::match(const PackageFilter &filter)
{
    const bool fresh = matching.size() != packages.size();
    const PackageFilter previous = std::exchange(last, filter);
    if (!filter.isActive()) {
        matching.fill(true, packages.size());
        return;
    }
    if (haystacks.isEmpty())
        readHaystacks();
    const bool narrower = !fresh && filter.narrows(previous);
    const bool wider = !fresh && previous.narrows(filter);
    matching.resize(packages.size());
    for (int i = 0; i < packages.size(); ++i) {
        if ((narrower && !matching.at(i)) || (wider && matching.at(i)))
            continue;
        matching[i] = filter.matches(haystacks.at(i));
    }
}

void TreeFilter::readHaystacks()
{
    haystacks.reserve(packages.size());
    for (const PackageInfo &package : packages)
        haystacks.append(PackageFilter::haystackOf(package));
}
