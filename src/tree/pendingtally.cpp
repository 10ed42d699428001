/*
 * Keeps the last known change of each package and a running count per kind, so that an update
 * moves one package between two counts instead of walking the tree.
 */
#include "tree/pendingtally.h"

#include <QTreeWidgetItem>

void PendingTally::reset(int packageCount)
{
    changes.fill(NoChange, packageCount);
    counts[PendingInstallation] = counts[PendingRemoval] = counts[PendingUpdate] = 0;
    counts[NoChange] = packageCount;
}

void PendingTally::update(const QTreeWidgetItem *item)
{
    bool valid = false;
    const int index = item->data(0, PackageIndexRole).toInt(&valid);
    const QVariant change = item->data(0, PendingChangeRole);
    if (!valid || index < 0 || index >= changes.size() || !change.isValid())
        return;
    const int value = change.toInt();
    if (value != NoChange && value != PendingInstallation && value != PendingRemoval
        && value != PendingUpdate)
        return;
    const auto now = PendingChange(value);
    // The old kind is read before it is overwritten, so a repeated update takes one off and puts
    // it back.
    --counts[changes.at(index)];
    ++counts[now];
    changes[index] = now;
}
