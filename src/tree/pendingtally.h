#pragma once

#include "tree/packageroles.h"

#include <QVector>

class QTreeWidgetItem;

// Counts the package items whose check box differs from the installed state, kept up to date
// one item at a time, so that a click costs the same on any size of tree.
class PendingTally
{
public:
    // A tree of packageCount package items, each as the scan found it.
    void reset(int packageCount);
    // Takes note of the item's present PendingChangeRole; other items are passed over.
    void update(const QTreeWidgetItem *item);

    int installations() const { return counts[PendingInstallation]; }
    int removals() const { return counts[PendingRemoval]; }
    int updates() const { return counts[PendingUpdate]; }

private:
    QVector<PendingChange> changes;
    int counts[4] = {};
};
