/*
 * Decides which of two table rows comes first, comparing sizes as numbers, versions as revisions
 * and other columns as text. Because a descending sort reverses the outcome, the parts with a
 * fixed order compare their result with the sort direction to cancel that reversal.
 */
#include "app/diskusagesortmodel.h"

#include "disk/diskusagemodel.h"
#include "listing/revision.h"

DiskUsageSortModel::DiskUsageSortModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setSortRole(DiskUsageModel::SortRole);
}

bool DiskUsageSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // The view turns the order round for a descending sort; what must not turn round is
    // chosen here in the sort's own order.
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    // For rows 0 and 1 this gives true when ascending and false when descending, and the reversed
    // sort then still puts row 0 first.
    if (!left.parent().isValid()) // the sections
        return ascending == (left.row() < right.row());
    const QVariant a = left.data(DiskUsageModel::SortRole);
    const QVariant b = right.data(DiskUsageModel::SortRole);
    int order = 0;
    switch (left.column()) {
    case DiskUsageModel::SizeColumn:
        order = a.toLongLong() < b.toLongLong() ? -1 : a.toLongLong() > b.toLongLong() ? 1 : 0;
        break;
    case DiskUsageModel::VersionColumn:
        order = Revision::fromString(a.toString()).compare(Revision::fromString(b.toString()));
        // Versions that are equal as revisions but written differently are ordered by their text.
        if (order == 0)
            order = a.toString().compare(b.toString());
        break;
    default:
        return naturalOrder.compare(a.toString(), b.toString()) < 0;
    }
    if (order != 0)
        return order < 0;
    const int byPath = naturalOrder.compare(left.siblingAtColumn(0).data().toString(),
                                            right.siblingAtColumn(0).data().toString());
    return ascending == (byPath < 0);
}
