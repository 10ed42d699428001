#pragma once

#include "listing/packageinfo.h"

#include <QHash>
#include <QIcon>
#include <QPair>
#include <QStringRef>
#include <QVector>

class QFileIconProvider;
class QTreeWidget;
class QTreeWidgetItem;

// Fills the package tree from a listing: one item per package under group items shared by
// their path prefixes, each level in NaturalOrder, every group expanded. An update is shown
// on its installed package's row; the record of the newer version gets none of its own.
class PackageTreeBuilder
{
public:
    // Deeper paths show their remaining levels joined in one group: the view lays out, and
    // the items free, their levels by recursion, which a listing must not be able to exhaust.
    static constexpr int maxGroupLevels = 64;

    PackageTreeBuilder(QTreeWidget *tree, const QFileIconProvider &iconProvider);

    // Adds the items of packages to the empty tree; items carry their position in packages.
    void build(const PackageList &packages);
    // Whether a path of the last build had more levels than the tree shows one by one.
    bool levelsJoined() const { return joined; }

private:
    void addPackageItem(int index, const PackageInfo &package);
    // The position in newGroups of the group for component under the group at parent (-1:
    // the top level), made on first need.
    int groupItem(int parent, int level, const QStringRef &component);

    QTreeWidget *const tree;
    const QFileIconProvider &iconProvider;
    // The style makes these anew, from image files, on every call.
    QIcon folderIcon;
    QIcon fileIcon;
    bool joined = false;
    // The build in progress: the groups by (parent, component), as positions in newGroups
    // (-1 for the top level), which keeps finding "the first matching child" constant-time
    // on large listings; the groups of the previous package; every new group; the items each
    // new group and the top level are to get, in the order made.
    QHash<QPair<int, QString>, int> groupItems;
    QVector<int> lastGroups;
    QVector<QTreeWidgetItem *> newGroups;
    QVector<QVector<QTreeWidgetItem *>> newChildren; // at a group's position + 1
};
