#pragma once

#include "listing/packageinfo.h"

#include <QPair>
#include <QVector>

// What applying the check boxes would do: the packages to remove, to update and to install,
// each in the order the boxes were read.
struct ChangeSet
{
    // A package item's record, by its position in the listing, and its check state.
    using Choice = QPair<int, Qt::CheckState>;

    PackageList removals;
    PackageList updates;
    PackageList installations;

    // The check boxes that differ from what is installed. An updatable package has three
    // states: partly checked keeps the installed version, checked installs the newer one
    // over it (the tool does that by the package's path), unchecked removes it. A path is
    // installed once: by its update where it has one, else by its first ticked version.
    static ChangeSet of(const PackageList &packages, const QVector<Choice> &choices);

    bool isEmpty() const
    {
        return removals.isEmpty() && updates.isEmpty() && installations.isEmpty();
    }
    PackageList uninstallList() const { return removals; }
    // An update is an installation of the package's path, as far as the tool is concerned.
    PackageList installList() const { return updates + installations; }
};
