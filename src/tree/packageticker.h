#pragma once

#include "listing/packageinfo.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class QTreeWidget;
class QTreeWidgetItem;

// The package tree seen by path, for ticking a set of packages at once: what a project needs,
// what a package list names. Every item that is not asked for keeps its check box. It holds
// the tree's items as they are when it is made, so it is made for one use and dropped.
class PackageTicker
{
public:
    PackageTicker(QTreeWidget *tree, const PackageList &packages);

    // Whether the listing holds the path, in any version.
    bool isListed(const QString &path) const;
    // Whether a version of the path is installed.
    bool isInstalled(const QString &path) const;
    // Whether the row that tick() acts on is ticked already.
    bool isTicked(const QString &path) const;
    // The version tick() asks for: the installed one, else the newest by revision order.
    QString versionToTick(const QString &path) const;

    // The paths of the installed packages, and of those that the check boxes ask to have
    // installed after applying, each once, in the tree's order.
    QStringList installedPaths() const;
    QStringList tickedPaths() const;

    // Asks for the path installed: an installed version that is unticked is ticked again, as
    // it was listed (partly, when it has an update); a path of which no version is installed
    // has its newest version ticked. Unlisted paths are passed over.
    void tick(const QString &path);
    // Asks for the removal of every installed package whose path is not kept.
    void untickInstalledExcept(const QSet<QString> &kept);

private:
    struct Row
    {
        QTreeWidgetItem *item;
        const PackageInfo *package;
    };

    // The row tick() acts on, or null.
    const Row *rowToTick(const QString &path) const;

    QVector<Row> rows;
    QStringList paths;
    QHash<QString, QVector<int>> rowsOfPath;
};
