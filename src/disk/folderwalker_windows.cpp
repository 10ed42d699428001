// The walk where there is no POSIX: Qt's directory listing, which names files in UTF-16 as
// Windows does. Windows gives a file's identity only through an open handle, so a file with
// several hard links counts at each of them here.
#include "disk/folderwalker.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

struct FolderWalker::Walk
{
    // Bytes of the last measure, for newBytes(). It stays 0 when that measure found no folder or
    // was cancelled.
    qint64 fresh = 0;
    EntryHook entryHook;
};

FolderWalker::FolderWalker(const std::atomic<bool> &cancelled)
    : cancelled(cancelled)
    , walk(std::make_unique<Walk>())
{ }

FolderWalker::~FolderWalker() = default;

QByteArray FolderWalker::nativePath(const QString &path)
{
    // UTF-8 only carries the name through the byte-based interface; displayPath() turns it back
    // before Qt opens anything.
    return path.toUtf8();
}

QString FolderWalker::displayPath(const QByteArray &path)
{
    return QString::fromUtf8(path);
}

namespace {

// Symbolic links and junctions are not followed; shortcut files are files.
bool isLink(const QFileInfo &info)
{
    return info.isSymbolicLink() || info.isJunction();
}

// Hidden and system entries are left out of a QDir listing unless asked for, and their bytes would
// then be absent from the sum.
constexpr QDir::Filters entryFilters
    = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

} // namespace

FolderSize FolderWalker::measure(const QByteArray &folder)
{
    FolderSize result;
    result.state = FolderSize::Measured;
    // Reset before the early returns, so that they do not leave the previous folder's bytes for
    // newBytes().
    walk->fresh = 0;
    const QString root = displayPath(folder);
    const QFileInfo rootInfo(root);
    // exists() follows a link, so a link in the folder's place whose target is gone counts as
    // missing.
    if (!rootInfo.exists()) {
        result.state = FolderSize::Missing;
        return result;
    }
    if (!rootInfo.isDir()) {
        result.state = FolderSize::Unreadable;
        result.unreadableFolder = QDir::toNativeSeparators(root);
        result.reason = tr("Not a folder");
        return result;
    }
    // Folders still to visit, used as a stack: the walk goes depth first without recursion, so a
    // deep tree costs heap only.
    std::vector<QString> pending{rootInfo.absoluteFilePath()};
    while (!pending.empty()) {
        // The default FolderSize is NotMeasured with 0 bytes, so a partial sum is never passed on.
        if (cancelled.load(std::memory_order_relaxed))
            return FolderSize();
        const QString path = pending.back();
        pending.pop_back();
        const QDir dir(path);
        if (!dir.isReadable()) {
            if (!QFileInfo::exists(path))
                continue; // removed while it was measured
            // Only the first unreadable folder is named. The walk goes on with the others, so
            // bytes holds what could be read.
            if (result.state != FolderSize::Unreadable) {
                result.state = FolderSize::Unreadable;
                result.unreadableFolder = QDir::toNativeSeparators(path);
                result.reason = tr("Permission denied");
            }
            continue;
        }
        const QFileInfoList entries = dir.entryInfoList(entryFilters, QDir::Name);
        std::vector<QString> folders;
        for (const QFileInfo &entry : entries) {
            if (Q_UNLIKELY(walk->entryHook))
                walk->entryHook(nativePath(entry.fileName()));
            // Must come before isDir(), which is also true for a link to a folder; following one
            // could count files twice or never end.
            if (isLink(entry))
                continue;
            if (entry.isDir())
                folders.push_back(entry.absoluteFilePath());
            else if (entry.isFile())
                result.bytes += entry.size();
        }
        // Taken from the back: in name order.
        pending.insert(pending.end(), folders.rbegin(), folders.rend());
    }
    // No file identities are kept here, so everything measured counts as new, even a hard-linked
    // file an earlier measure met.
    walk->fresh = result.bytes;
    return result;
}

qint64 FolderWalker::newBytes() const
{
    return walk->fresh;
}

void FolderWalker::setEntryHook(EntryHook hook)
{
    walk->entryHook = std::move(hook);
}

QVector<QByteArray> FolderWalker::subfolders(const QByteArray &folder)
{
    QVector<QByteArray> names;
    const QFileInfoList entries
        = QDir(displayPath(folder))
              .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                             QDir::Name);
    // A folder that does not exist gives an empty listing, and so no names.
    for (const QFileInfo &entry : entries)
        if (!isLink(entry))
            names.append(nativePath(entry.fileName()));
    // The listing is ordered as QStrings; sorting the UTF-8 names gives the byte order callers are
    // promised.
    std::sort(names.begin(), names.end());
    return names;
}
