#pragma once

#include "disk/foldersize.h"

#include <QAbstractItemModel>
#include <QByteArray>
#include <QHash>
#include <QVector>

// The table of what uses the disk: a section of the installed packages (path, version,
// size) and, once the scan found any, one of the folders that are not part of any package.
// Sizes are written as DataSize writes them, with the exact byte count in the tool tip; a
// folder that is missing, unreadable or not measured says so instead of a size.
class DiskUsageModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { PathColumn, VersionColumn, SizeColumn, ColumnCount };
    enum Section { PackageSection, StraySection };
    enum Role {
        // What the columns sort by: the path and version texts, the byte count (a folder
        // without a size below every measured one).
        SortRole = Qt::UserRole + 1,
        // The row's folder, absolute, where a file manager can open it; empty where it
        // cannot (a missing folder, a name the system's encoding cannot write).
        FolderRole,
        // The package path of a package row.
        PackagePathRole,
    };

    struct Package
    {
        QString path;
        QString version;
        QString folder;
    };

    explicit DiskUsageModel(QObject *parent = nullptr);

    void setPackages(const QVector<Package> &packages);
    void setPackageSize(int row, const FolderSize &size);
    // The folders below sdkRoot, relative to it, as the file system names them.
    void setStrays(const QString &sdkRoot, const QVector<QByteArray> &folders);
    void setStraySize(int row, const FolderSize &size);
    // The packages' total, and whether it holds every package.
    void setPackagesTotal(qint64 bytes, bool complete);
    // Every row still waiting for its size reads "not measured".
    void stopWaiting();

    // The measured packages' sizes by package path.
    QHash<QString, qint64> measuredSizes() const;
    FolderSize packageSize(int row) const { return packages.at(row).size; }
    int packageCount() const { return packages.size(); }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        QString name;
        QString version;
        QString folder;
        FolderSize size;
        bool waiting = true;
    };

    const QVector<Row> &rowsOf(int section) const
    {
        return section == PackageSection ? packages : strays;
    }
    QVariant headingData(int section, int column, int role) const;
    QVariant rowData(int section, const Row &row, int column, int role) const;
    QString sizeText(const Row &row) const;
    QString sizeToolTip(const Row &row) const;
    void sizeChanged(int section, int row);

    QVector<Row> packages;
    QVector<Row> strays;
    qint64 packagesTotal = 0;
    bool totalComplete = false;
};
