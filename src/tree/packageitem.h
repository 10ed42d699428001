#pragma once

#include "listing/packageinfo.h"

#include <QIcon>
#include <QModelIndex>
#include <QTreeWidgetItem>

// A package's row in the package tree: the last path component, version and description
// in columns 0 to 2; in column 0 the file icon, the tool tip "Component path: %1", the check
// box (checked = the user wants the package installed), PackagePathRole and PackageIndexRole;
// besides them PendingChangeRole, which says how the check box differs from the installed
// state. An installed package with an update shows both versions, "35.2.10 -> 35.3.11", and
// its check box has a third state, partly checked, for "installed, not updated".
//
// The texts of columns 0 to 2 and column 0's other roles are served from the record rather
// than from the item's general data store, which copies its list of roles on every change:
// building a large tree that way was most of the cost of a rescan. Seen through data() and
// setData() nothing differs (display and edit role are one text, as in the store).
class PackageItem final : public QTreeWidgetItem
{
public:
    PackageItem(int index, const PackageInfo &package, const QString &name, const QIcon &icon);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

    // Whether the item, or the row of the index, is a package's rather than a group's: it
    // has a package path.
    static bool isPackage(const QTreeWidgetItem *item);
    static bool isPackage(const QModelIndex &index);
    // The check state that asks for no change: partly checked for an updatable package.
    static Qt::CheckState noChangeState(const PackageInfo &package);

private:
    static bool isText(int column, int role)
    {
        return column >= 0 && column < 3 && (role == Qt::DisplayRole || role == Qt::EditRole);
    }

    const QString path;
    const QIcon icon;
    const int index;
    const bool installed;
    const QString version;
    const QString updateVersion;
    int checkState;
    QVariant texts[3];
};
