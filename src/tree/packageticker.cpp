/*
 * Indexes the tree's package rows by path in one walk, so that sets of paths can be queried and
 * ticked without further walks. Versions of one path share an entry that lists the positions of
 * their rows. Check states are read from the items at each call, the installed state from the
 * package records. Both are held by pointer, so tree items and list must stay in place while the
 * object is used.
 */
#include "tree/packageticker.h"

#include "listing/revision.h"
#include "tree/packageitem.h"
#include "tree/packageroles.h"
#include "tree/packagewalk.h"

#include <QTreeWidgetItem>

PackageTicker::PackageTicker(QTreeWidget *tree, const PackageList &packages)
{
    forEachPackageItem(tree, nullptr, [&](QTreeWidgetItem *item) {
        const int index = item->data(0, PackageIndexRole).toInt();
        if (index < 0 || index >= packages.size())
            return;
        const PackageInfo &package = packages.at(index);
        auto &ofPath = rowsOfPath[package.path];
        // The path's first row: paths gets it once and in tree order, which the hash does not
        // keep.
        if (ofPath.isEmpty())
            paths << package.path;
        ofPath.append(rows.size());
        rows.append({item, &package});
    });
}

bool PackageTicker::isListed(const QString &path) const
{
    return rowsOfPath.contains(path);
}

bool PackageTicker::isInstalled(const QString &path) const
{
    const QVector<int> ofPath = rowsOfPath.value(path);
    for (const int row : ofPath)
        if (rows.at(row).package->installed)
            return true;
    return false;
}

const PackageTicker::Row *PackageTicker::rowToTick(const QString &path) const
{
    const QVector<int> ofPath = rowsOfPath.value(path);
    const Row *newest = nullptr;
    for (const int index : ofPath) {
        const Row &row = rows.at(index);
        // An installed version wins over a newer one: with 1.0 installed and 2.0 also listed,
        // 1.0's row is returned whichever comes first.
        if (row.package->installed)
            return &row;
        if (!newest
            || Revision::fromString(row.package->version)
                   > Revision::fromString(newest->package->version))
            newest = &row;
    }
    return newest;
}

bool PackageTicker::isTicked(const QString &path) const
{
    const Row *row = rowToTick(path);
    // Partly checked counts as ticked, since it keeps the package installed.
    return row && row->item->data(0, Qt::CheckStateRole).toInt() != Qt::Unchecked;
}

QString PackageTicker::versionToTick(const QString &path) const
{
    const Row *row = rowToTick(path);
    return row ? row->package->version : QString();
}

QStringList PackageTicker::installedPaths() const
{
    QStringList installed;
    for (const QString &path : paths)
        if (isInstalled(path))
            installed << path;
    return installed;
}

QStringList PackageTicker::tickedPaths() const
{
    QStringList ticked;
    for (const QString &path : paths) {
        const QVector<int> ofPath = rowsOfPath.value(path);
        for (const int row : ofPath) {
            // Any version's row counts here, while isTicked() looks only at the row that tick()
            // would act on.
            if (rows.at(row).item->data(0, Qt::CheckStateRole).toInt() != Qt::Unchecked) {
                ticked << path;
                break;
            }
        }
    }
    return ticked;
}

void PackageTicker::tick(const QString &path)
{
    // A ticked row is left as it is, so an update already asked for is not set back to partly
    // checked. Past this test the path has a row, and rowToTick() can't return null.
    if (!isListed(path) || isTicked(path))
        return;
    const Row *row = rowToTick(path);
    row->item->setData(
        0, Qt::CheckStateRole,
        int(row->package->installed ? PackageItem::noChangeState(*row->package) : Qt::Checked));
}

void PackageTicker::untickInstalledExcept(const QSet<QString> &kept)
{
    for (const Row &row : qAsConst(rows))
        if (row.package->installed && !kept.contains(row.package->path))
            row.item->setData(0, Qt::CheckStateRole, int(Qt::Unchecked));
}
