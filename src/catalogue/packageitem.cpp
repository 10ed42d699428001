/*
 * Holds one package's row of the tree in plain members and answers the view's queries from them,
 * leaving other roles and columns to QTreeWidgetItem's own store. The check box starts at the
 * installed state, and setData() moves it. The pending change is worked out from those two at each
 * query, so it can't fall out of step with them.
 */
#include "catalogue/packageitem.h"

#include "catalogue/packageroles.h"

#include <QCoreApplication>

PackageItem::PackageItem(int index, const PackageInfo &package, const QString &name,
                         const QIcon &icon)
    : path(package.path)
    , icon(icon)
    , index(index)
    , installed(package.installed)
    , checkState(package.installed ? Qt::Checked : Qt::Unchecked)
    , texts{name, package.version, package.description}
{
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
            return QCoreApplication::translate("MainWindow", "Component path: %1").arg(path);
        case Qt::CheckStateRole:
            return checkState;
        case PackagePathRole:
            return path;
        case PackageIndexRole:
            return index;
        case PendingChangeRole:
            // An installed package unchecked is a pending removal; checked again, it is no change.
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
        // Set before the base class call, whose change signal makes views read the text back
        // through data().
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
    // An unchanged state returns early, so that listeners hear of real changes only.
    if (state == checkState)
        return;
    checkState = state;
    // The base class's setData() is bypassed here, so the change has to be announced by hand.
    emitDataChanged();
}
