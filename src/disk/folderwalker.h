#pragma once

#include "disk/foldersize.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

// Measures folders as `du --apparent-size -b` adds up their files: the sizes of the regular
// files below a folder, a file with several hard links once (by device and inode), symbolic
// links neither followed nor counted. The walk keeps its own stack, so a tree of any depth
// costs heap, not call stack, and it keeps only a few folders open at a time. Names are the
// file system's bytes throughout, so names that are not valid UTF-8 are measured too.
//
// One walker measures several folders in turn and remembers the hard-linked files it met, so
// that a total counts each of them once: see newBytes().
class FolderWalker
{
    Q_DECLARE_TR_FUNCTIONS(FolderWalker)

public:
    // cancelled is read throughout the walk; once it is set, measure() ends soon.
    explicit FolderWalker(const std::atomic<bool> &cancelled);
    ~FolderWalker();
    FolderWalker(const FolderWalker &) = delete;
    FolderWalker &operator=(const FolderWalker &) = delete;

    // A path as the file system names it, and back for showing it.
    static QByteArray nativePath(const QString &path);
    static QString displayPath(const QByteArray &path);

    // The folder's size. A symbolic link in the folder's own place is followed (a package
    // moved to another disk is still measured); none below it is. Cancelled: NotMeasured.
    FolderSize measure(const QByteArray &folder);
    // What the last measure adds to a total of the earlier ones: its bytes, less those of
    // the files with several links that an earlier measure met. Leaving out a folder that
    // lies in another measured one is the caller's part.
    qint64 newBytes() const;

    // The names of the folders directly in folder, in byte order; symbolic links are none.
    static QVector<QByteArray> subfolders(const QByteArray &folder);

    // For tests: called with each entry's name after the folder's listing named it and before
    // the entry is looked at, so that a test can change the tree just then.
    using EntryHook = std::function<void(const QByteArray &name)>;
    void setEntryHook(EntryHook hook);

private:
    struct Walk;
    const std::atomic<bool> &cancelled;
    std::unique_ptr<Walk> walk;
};
