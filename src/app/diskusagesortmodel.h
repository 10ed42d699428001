#pragma once

#include "tree/naturalorder.h"

#include <QSortFilterProxyModel>

// The disk usage table in the order of a column: paths in the tree's natural order, versions
// in the tool's revision order, sizes by their byte counts; rows that tie, by path. The
// sections stay in their own order.
class DiskUsageSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit DiskUsageSortModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    NaturalOrder naturalOrder;
};
