#pragma once

#include "listing/packageinfo.h"

#include <QObject>

#include <functional>
#include <memory>

class QMenu;
class QPoint;
class QTreeWidget;
class QTreeWidgetItem;

// The package tree's right-click menu, built afresh for the row it opens on: on a group, the
// Select menu's commands for the packages below it; on a package, its path for the clipboard.
class TreeContextMenu final : public QObject
{
    Q_OBJECT

public:
    // Whether a package item is one the group's commands act on.
    using Reach = std::function<bool(const QTreeWidgetItem *)>;

    // packages are the records the items' PackageIndexRole designates; they must outlive
    // the menu.
    TreeContextMenu(QTreeWidget *tree, const PackageList &packages, Reach inReach, QObject *parent);

    // The menu for item, or null when it has nothing to offer there.
    std::unique_ptr<QMenu> menuFor(QTreeWidgetItem *item) const;

private:
    void open(const QPoint &position);
    void setGroup(QTreeWidgetItem *group,
                  const std::function<Qt::CheckState(const PackageInfo &)> &state) const;

    QTreeWidget *const tree;
    const PackageList &packages;
    const Reach inReach;
};
