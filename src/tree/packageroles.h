#pragma once

#include <Qt>

// Item data roles of the package tree, all on column 0. An item is a package item
// exactly when its PackagePathRole text is not empty.
enum PackageRole {
    GroupKeyRole = Qt::UserRole + 1,
    PackagePathRole = Qt::UserRole + 2,
    PackageIndexRole = Qt::UserRole + 3,
    // What applying the changes would do to the package now (a PendingChange, as an int);
    // package items only.
    PendingChangeRole = Qt::UserRole + 4,
};

// The difference between a package item's check box and the package's installed state. An
// installed package with an update has three states: partly checked (installed, not updated:
// no change), checked (updated) and unchecked (removed).
enum PendingChange { NoChange = 0, PendingInstallation = 1, PendingRemoval = 2, PendingUpdate = 3 };
