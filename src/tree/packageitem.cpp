/*
 * Answers a package row's texts and its column 0 roles from members set at construction; of these,
 * only the texts and the check state change later, through setData(). Roles that the members don't
 * cover go to QTreeWidgetItem's own store. The pending change is not kept at all: data() derives
 * it from the check state and the installed state on each read, so it follows the check box.
 */
#include "tree/packageitem.h"

#include "tree/packageroles.h"

#include <QCoreApplication>

PackageItem::PackageItem(int index, const PackageInfo &package, const QString &name,
                         const QIcon &icon)
    : path(package.path)
    , icon(icon)
    , index(index)
    , installed(package.installed)
    , version(package.version)
    , updateVersion(package.installed ? package.updateVersion : QString())
    , checkState(noChangeState(package))
    , texts{name,
            updateVersion.isEmpty() ? package.version
                                    : QCoreApplication::translate("MainWindow", "%1 -> %2")
                                          .arg(package.version, updateVersion),
            package.description}
{
    // Lets a click step through partly checked too, so that the user can get back to "installed,
    // not updated".
    if (!updateVersion.isEmpty())
        setFlags(flags() | Qt::ItemIsUserTristate);
}

bool PackageItem::isPackage(const QTreeWidgetItem *item)
{
    // Group items carry no such role; the invalid value then reads as empty text.
    return !item->data(0, PackagePathRole).toString().isEmpty();
}

bool PackageItem::isPackage(const QModelIndex &index)
{
    return !index.siblingAtColumn(0).data(PackagePathRole).toString().isEmpty();
}

Qt::CheckState PackageItem::noChangeState(const PackageInfo &package)
{
    // Asked first, as an updatable package is installed too: plain Checked would ask for its
    // update.
    if (package.isUpdatable())
        return Qt::PartiallyChecked;
    return package.installed ? Qt::Checked : Qt::Unchecked;
}

QVariant PackageItem::data(int column, int role) const
{
    if (isText(column, role))
        return texts[column];
    if (column == 0) {
        switch (role) {
        case Qt::DecorationRole:
            return icon;
        case Qt::ToolTipRole:
            if (!updateVersion.isEmpty())
                return QCoreApplication::translate("MainWindow", "Component path: %1\n"
                                                                 "Installed %2, update to %3")
                    .arg(path, version, updateVersion);
            return QCoreApplication::translate("MainWindow", "Component path: %1").arg(path);
        case Qt::CheckStateRole:
            return checkState;
        case PackagePathRole:
            return path;
        case PackageIndexRole:
            return index;
        case PendingChangeRole:
            // With an update, checked is PendingUpdate and partly checked NoChange. Unchecked goes
            // on to the comparison below, where installed is true and checked is false, and ends
            // as PendingRemoval.
            if (!updateVersion.isEmpty() && checkState != Qt::Unchecked)
                return int(checkState == Qt::Checked ? PendingUpdate : NoChange);
            if (installed == (checkState == Qt::Checked))
                return int(NoChange);
            return int(installed ? PendingRemoval : PendingInstallation);
        default:
            break;
        }
    }
    return QTreeWidgetItem::data(column, role);
}

void PackageItem::setData(int column, int role, const QVariant &value)
{
    if (isText(column, role)) {
        if (texts[column] == value)
            return;
        texts[column] = value;
        // The store as well: it tells the view which column changed. Only later changes
        // pay for it, never the building of the tree.
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    if (column != 0 || role != Qt::CheckStateRole) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    const int state = value.toInt();
    if (state == checkState)
        return;
    checkState = state;
    // The check state bypasses the base class's store, which would otherwise have announced the
    // change to the view.
    emitDataChanged();
}
