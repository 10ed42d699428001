#pragma once

#include <Qt>

// Item data roles of the package tree, all on column 0. An item is a package item
// exactly when its PackagePathRole text is not empty.
enum PackageRole {
    GroupKeyRole = Qt::UserRole + 1,
    PackagePathRole = Qt::UserRole + 2,
    PackageIndexRole = Qt::UserRole + 3,
};
