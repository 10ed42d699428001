#pragma once

#include "catalogue/packagefilter.h"
#include "catalogue/packageinfo.h"

class QTreeWidget;
class QTreeWidgetItem;

// Shows the package items of a tree that a filter matches, with the groups above them, and
// hides the rest. Hidden items keep everything else, their check states included.
class TreeFilter
{
public:
    struct Counts
    {
        int shown = 0;
        int total = 0;
    };

    // packages are the records the items' PackageIndexRole designates; an item without a
    // valid index is always shown. An active filter also expands the groups it shows.
    static Counts apply(QTreeWidget *tree, const PackageList &packages,
                        const PackageFilter &filter);
    // Whether the item and every group above it are shown.
    static bool isShown(const QTreeWidgetItem *item);
};
