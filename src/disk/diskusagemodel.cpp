/*
 * Presents folder sizes to Qt's item views as a tree of two levels: a packages section, a section
 * of strays once there are any, and their folders beneath. Rows are set first and wait for their
 * sizes, which arrive one at a time; stopWaiting() settles those that got none. The internal id of
 * an index tells a heading from a row and names the row's section, and data() branches on it. The
 * setters announce their changes through a reset, an insertion or dataChanged, which keeps
 * attached views in step.
 */
#include "disk/diskusagemodel.h"

#include "disk/datasize.h"
#include "disk/folderwalker.h"

#include <QDir>
#include <QLocale>

namespace {

// Sections are top-level rows with id 0; a row of section s has id s + 1.
constexpr quintptr headingId = 0;

// Below every measured size, and in this order among themselves.
qint64 sortKey(const FolderSize &size, bool waiting)
{
    // An empty folder that was measured has key 0, so the negative keys below cannot collide with
    // a real size.
    if (size.state == FolderSize::Measured)
        return size.bytes;
    if (waiting)
        return -1;
    switch (size.state) {
    case FolderSize::Unreadable:
        return -2;
    case FolderSize::Missing:
        return -3;
    default:
        break;
    }
    return -4;
}

} // namespace

DiskUsageModel::DiskUsageModel(QObject *parent)
    : QAbstractItemModel(parent)
{ }

void DiskUsageModel::setPackages(const QVector<Package> &list)
{
    // The strays go too, so a new listing starts with the packages section alone. Until
    // setPackagesTotal() is called, its heading reads "at least" zero.
    beginResetModel();
    packages.clear();
    strays.clear();
    for (const Package &package : list)
        packages.append({package.path, package.version, package.folder, {}, true});
    packagesTotal = 0;
    totalComplete = false;
    endResetModel();
}

void DiskUsageModel::setPackageSize(int row, const FolderSize &size)
{
    // The row counts in the order of the list given to setPackages() and must exist. Both fields
    // are set before the signal, because views may read the row while it is being emitted.
    packages[row].size = size;
    packages[row].waiting = false;
    sizeChanged(PackageSection, row);
}

void DiskUsageModel::setStrays(const QString &sdkRoot, const QVector<QByteArray> &folders)
{
    // An empty list creates no section and leaves strays set earlier in place.
    if (folders.isEmpty())
        return;
    // The first strays add a top-level row, so an insertion is enough and views keep their state.
    // A later list may have a different number of rows, which the reset covers. rowCount() derives
    // the section from the strays, so they have to change between the begin and end calls.
    const bool first = strays.isEmpty();
    if (first)
        beginInsertRows(QModelIndex(), StraySection, StraySection);
    else
        beginResetModel();
    strays.clear();
    const QString root = QDir::cleanPath(sdkRoot);
    for (const QByteArray &folder : folders) {
        const QString name = FolderWalker::displayPath(folder);
        // A name the system's encoding cannot write back would open another folder.
        const bool openable = FolderWalker::nativePath(name) == folder;
        // An empty folder leaves the row without a path to open or to show as its tooltip.
        strays.append(
            {name, QString(), openable ? root + QLatin1Char('/') + name : QString(), {}, true});
    }
    if (first)
        endInsertRows();
    else
        endResetModel();
}

void DiskUsageModel::setStraySize(int row, const FolderSize &size)
{
    strays[row].size = size;
    strays[row].waiting = false;
    sizeChanged(StraySection, row);
}

void DiskUsageModel::setPackagesTotal(qint64 bytes, bool complete)
{
    // The caller supplies this total, whereas headingData() adds up the strays itself.
    packagesTotal = bytes;
    totalComplete = complete;
    const QModelIndex heading = index(PackageSection, SizeColumn);
    emit dataChanged(heading, heading);
}

void DiskUsageModel::stopWaiting()
{
    for (int section : {PackageSection, StraySection}) {
        QVector<Row> &rows = section == PackageSection ? packages : strays;
        for (int i = 0; i < rows.size(); ++i) {
            // Rows that already have a result are left alone and send no signal.
            if (rows.at(i).waiting) {
                rows[i].waiting = false;
                sizeChanged(section, i);
            }
        }
    }
}

QHash<QString, qint64> DiskUsageModel::measuredSizes() const
{
    QHash<QString, qint64> sizes;
    // Strays are left out: the keys are package paths, as OverviewLines::of() looks them up.
    for (const Row &row : packages)
        if (row.size.isMeasured())
            sizes.insert(row.name, row.size.bytes);
    return sizes;
}

void DiskUsageModel::sizeChanged(int section, int row)
{
    const QModelIndex parent = index(section, 0);
    emit dataChanged(index(row, SizeColumn, parent), index(row, SizeColumn, parent));
    // The strays' heading sums its rows when asked, so a new row size changes its cell as well.
    if (section == StraySection)
        emit dataChanged(index(section, SizeColumn), index(section, SizeColumn));
}

QModelIndex DiskUsageModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex() checks against rowCount() and columnCount(), so positions out of range give an
    // invalid index.
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, headingId);
    // The id holds the parent's row plus one, which keeps 0 free for headings: rows under
    // top-level row 1 get id 2.
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex DiskUsageModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == headingId)
        return {};
    // Reverses index(): id 2 leads back to top-level row 1. The parent is given in column 0, where
    // the children hang.
    return createIndex(int(child.internalId() - 1), 0, headingId);
}

int DiskUsageModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return strays.isEmpty() ? 1 : 2;
    // Rows have no children, and a heading has them under its first column alone.
    if (parent.internalId() != headingId || parent.column() != 0)
        return 0;
    return rowsOf(parent.row()).size();
}

int DiskUsageModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant DiskUsageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.internalId() == headingId)
        return headingData(index.row(), index.column(), role);
    const int section = int(index.internalId() - 1);
    return rowData(section, rowsOf(section).at(index.row()), index.column(), role);
}

QVariant DiskUsageModel::headingData(int section, int column, int role) const
{
    qint64 bytes = packagesTotal;
    bool complete = totalComplete;
    if (section == StraySection) {
        bytes = 0;
        complete = true;
        for (const Row &row : strays) {
            // An unreadable folder still adds the bytes that were counted, but makes the sum
            // incomplete: 3000 measured and 1000 from an unreadable folder read as "at least 3.9
            // kB" in English.
            bytes += row.size.bytes;
            complete = complete && row.size.isMeasured();
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        if (column == PathColumn)
            return section == PackageSection ? tr("Installed packages")
                                             : tr("Not part of any package");
        if (column == SizeColumn)
            return complete ? DataSize::text(bytes)
                            : tr("at least %1", "a size").arg(DataSize::text(bytes));
        return {};
    case Qt::ToolTipRole:
        if (column == SizeColumn)
            return tr("%1 bytes").arg(QLocale().toString(bytes));
        if (column == PathColumn && section == StraySection)
            return tr("Folders of the SDK that no installed package owns. tamberly never "
                      "deletes them.");
        return {};
    case Qt::TextAlignmentRole:
        if (column == SizeColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case SortRole:
        return section; // the sections keep their order
    default:
        break;
    }
    return {};
}

QVariant DiskUsageModel::rowData(int section, const Row &row, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        if (column == PathColumn)
            return row.name;
        if (column == VersionColumn)
            return row.version;
        return sizeText(row);
    case Qt::ToolTipRole:
        if (column == SizeColumn)
            return sizeToolTip(row);
        if (column == PathColumn && !row.folder.isEmpty())
            return QDir::toNativeSeparators(row.folder);
        return {};
    case Qt::TextAlignmentRole:
        if (column == SizeColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case SortRole:
        if (column == PathColumn)
            return row.name;
        if (column == VersionColumn)
            return row.version;
        // A number rather than the text shown, so that 900 MB sorts below 1.2 GB.
        return sortKey(row.size, row.waiting);
    case FolderRole:
        // A missing folder cannot be opened, so none is offered, though the tooltip still names
        // it.
        return row.size.state == FolderSize::Missing ? QString() : row.folder;
    case PackagePathRole:
        // Strays give an empty string, which keeps them from being taken for packages.
        return section == PackageSection ? row.name : QString();
    default:
        break;
    }
    return {};
}

QString DiskUsageModel::sizeText(const Row &row) const
{
    // Waiting comes before the state, so a pending row stays blank instead of reading "not
    // measured".
    if (row.waiting)
        return QString();
    switch (row.size.state) {
    case FolderSize::Measured:
        return DataSize::text(row.size.bytes);
    case FolderSize::Missing:
        return tr("missing");
    case FolderSize::Unreadable:
        return tr("unreadable");
    case FolderSize::NotMeasured:
        break;
    }
    return tr("not measured");
}

QString DiskUsageModel::sizeToolTip(const Row &row) const
{
    if (row.waiting)
        return QString();
    switch (row.size.state) {
    case FolderSize::Measured:
        return tr("%1 bytes").arg(QLocale().toString(row.size.bytes));
    case FolderSize::Missing:
        // Without a folder there is no path to name, so this case needs its own text.
        if (row.folder.isEmpty())
            return tr("The package's path names no folder inside the SDK folder.");
        return tr("The folder %1 does not exist: the tool's records and the SDK's folders are "
                  "out of step.")
            .arg(QDir::toNativeSeparators(row.folder));
    case FolderSize::Unreadable:
        // When no bytes were counted, the sentence about the rest is dropped.
        if (row.size.bytes == 0)
            return tr("%1 could not be read: %2.")
                .arg(QDir::toNativeSeparators(row.size.unreadableFolder), row.size.reason);
        // Passing the strings to one arg() call fills the places together, so a "%3" inside a
        // folder's name is not replaced.
        return tr("%1 could not be read: %2. The rest holds %3 bytes.")
            .arg(QDir::toNativeSeparators(row.size.unreadableFolder), row.size.reason,
                 QLocale().toString(row.size.bytes));
    case FolderSize::NotMeasured:
        break;
    }
    // Reached by rows that stopWaiting() settled without a size.
    return tr("The measuring was cancelled before this folder.");
}

QVariant DiskUsageModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case PathColumn:
        return tr("Package");
    case VersionColumn:
        return tr("Version");
    case SizeColumn:
        return tr("Size");
    default:
        break;
    }
    return {};
}
