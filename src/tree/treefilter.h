#pragma once

#include "listing/packageinfo.h"
#include "tree/packagefilter.h"

#include <QVector>

class QTreeWidget;
class QTreeWidgetItem;

// Shows the package items of a tree that a filter matches, with the groups above them, and
// hides the rest. Hidden items keep everything else, their check states included.
//
// A keystroke in the filter field must answer at once on the largest listings, so the tree's
// shape is read once per rebuild and each filtering asks the items nothing and changes only
// the items whose state changes.
class TreeFilter
{
public:
    struct Counts
    {
        int shown = 0;
        int total = 0;
    };

    // packages are the records the items' PackageIndexRole designates; both must outlive
    // the filter. An item without a valid index is always shown.
    TreeFilter(QTreeWidget *tree, const PackageList &packages);

    // The tree was built anew: its items are new, and none of them is hidden.
    void treeRebuilt();
    // An active filter also expands the groups it shows.
    Counts apply(const PackageFilter &filter);

    // Whether the item and every group above it are shown.
    static bool isShown(const QTreeWidgetItem *item);

private:
    struct Node
    {
        QTreeWidgetItem *item;
        int parent; // position in nodes, -1 at the top level
        int record; // position in packages, -1 when the item has none
        bool isPackage;
        bool hasChildren;
        bool hidden; // as this filter last set it
        bool shown; // by the last filtering, with the groups above it
        bool expanded; // by this filter since it became active
    };

    void readShape();
    void readHaystacks();
    void match(const PackageFilter &filter);

    QTreeWidget *const tree;
    const PackageList &packages;
    // Every item, parents before their children; empty until the first filtering after a
    // rebuild.
    QVector<Node> nodes;
    // By record; read when a filter first asks for text.
    QVector<PackageFilter::Haystack> haystacks;
    // The last filtering: its filter and, by record, what it matched.
    PackageFilter last;
    QVector<bool> matching;
};
