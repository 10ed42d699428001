// The POSIX walk: openat and fstatat relative to open folders, so that no path grows with the
// depth of the tree and names stay the bytes the file system holds.
#include "disk/folderwalker.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <unordered_set>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FileId
{
    dev_t device;
    ino_t inode;

    bool operator==(const FileId &other) const
    {
        return device == other.device && inode == other.inode;
    }
};

struct FileIdHash
{
    size_t operator()(const FileId &id) const
    {
        return std::hash<quint64>()(quint64(id.inode) ^ (quint64(id.device) << 40));
    }
};

using FileIds = std::unordered_set<FileId, FileIdHash>;

FileId idOf(const struct stat &status)
{
    return {status.st_dev, status.st_ino};
}

// Folders kept open below the current one. Every open folder that still has subfolders to
// visit holds a descriptor; past this many, the oldest are closed and opened again later.
constexpr int maxOpenFolders = 64;
// How many entries pass between two looks at the cancel flag.
constexpr int entriesPerCancelCheck = 256;

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

int openFolderAt(int parent, const QByteArray &name)
{
    int fd;
    do {
        fd = ::openat(parent, name.constData(), folderFlags | O_NOFOLLOW);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

void closeFd(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

// Whether a failure to open a folder below the measured one means it is gone or is no
// folder any more (replaced by a file, or by a symbolic link, which is not followed), rather
// than that it cannot be read.
bool isGone(int error)
{
    return error == ENOENT || error == ENOTDIR || error == ELOOP;
}

} // namespace

struct FolderWalker::Walk
{
    // A folder on the way down from the measured one.
    struct Frame
    {
        QByteArray name; // in the frame below; the measured folder's: its path
        int fd = -1; // -1 while closed
        FileId id{};
        std::vector<QByteArray> folders; // its subfolders, visited in order
        size_t next = 0;
    };

    explicit Walk(const std::atomic<bool> &cancelled)
        : cancelled(cancelled)
    { }

    FolderSize measure(const QByteArray &folder);
    bool enter(Frame *frame);
    void count(const struct stat &status);
    bool reopen(size_t index);
    bool closeOldest();
    void unreadable(size_t depth, const QByteArray &name, int error);
    void closeAll();

    const std::atomic<bool> &cancelled;
    EntryHook entryHook;
    // Files of more than one link that any measure met, for newBytes.
    FileIds metEver;

    // The measure under way.
    std::vector<Frame> stack;
    FileIds onStack; // the folders on the way down, for loops
    FileIds metHere;
    FolderSize result;
    qint64 fresh = 0;
    int openCount = 0;
};

FolderWalker::FolderWalker(const std::atomic<bool> &cancelled)
    : cancelled(cancelled)
    , walk(std::make_unique<Walk>(cancelled))
{ }

FolderWalker::~FolderWalker() = default;

QByteArray FolderWalker::nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

QString FolderWalker::displayPath(const QByteArray &path)
{
    return QFile::decodeName(path);
}

FolderSize FolderWalker::measure(const QByteArray &folder)
{
    return walk->measure(folder);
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
    const int fd = ::open(folder.constData(), folderFlags);
    if (fd < 0)
        return names;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        closeFd(fd);
        return names;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status;
            isFolder = ::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
                       && S_ISDIR(status.st_mode);
        }
        if (isFolder)
            names.append(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

FolderSize FolderWalker::Walk::measure(const QByteArray &folder)
{
    result = FolderSize();
    result.state = FolderSize::Measured;
    fresh = 0;
    metHere.clear();

    int fd;
    do {
        fd = ::open(folder.constData(), folderFlags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        struct stat status;
        // ENOTDIR also comes of a file on the way to the folder, which is as missing.
        if (error == ENOENT || (error == ENOTDIR && ::stat(folder.constData(), &status) != 0)) {
            result.state = FolderSize::Missing;
        } else {
            result.state = FolderSize::Unreadable;
            result.unreadableFolder = displayPath(folder);
            result.reason = qt_error_string(error);
        }
        return result;
    }
    Frame root;
    root.name = folder;
    root.fd = fd;
    openCount = 1;
    stack.push_back(std::move(root));
    if (!enter(&stack.back())) {
        closeAll();
        return result;
    }

    while (!stack.empty()) {
        if (cancelled.load(std::memory_order_relaxed)) {
            closeAll();
            return FolderSize();
        }
        const size_t top = stack.size() - 1;
        if (stack[top].next >= stack[top].folders.size()) {
            onStack.erase(stack[top].id);
            if (stack[top].fd >= 0)
                --openCount;
            closeFd(stack[top].fd);
            stack.pop_back();
            continue;
        }
        const QByteArray name = stack[top].folders[stack[top].next++];
        if (!reopen(top)) {
            // The folders on the way here were moved or removed while they were measured:
            // what lay below them is no longer there to count.
            for (size_t i = top; i < stack.size(); ++i)
                stack[i].next = stack[i].folders.size();
            continue;
        }
        const int child = openFolderAt(stack[top].fd, name);
        if (child < 0) {
            if (!isGone(errno))
                unreadable(top, name, errno);
            continue;
        }
        // The parent is needed again only for another subfolder.
        if (stack[top].next >= stack[top].folders.size() && top > 0) {
            closeFd(stack[top].fd);
            stack[top].fd = -1;
            --openCount;
        }
        Frame frame;
        frame.name = name;
        frame.fd = child;
        ++openCount;
        stack.push_back(std::move(frame));
        if (!enter(&stack.back())) {
            closeFd(stack.back().fd);
            --openCount;
            stack.pop_back();
            continue;
        }
        if (openCount > maxOpenFolders)
            closeOldest();
    }
    closeAll();
    return result;
}

// Reads the folder of frame, whose fd is open: counts its files and notes its subfolders.
// False when it is not to be walked.
bool FolderWalker::Walk::enter(Frame *frame)
{
    struct stat status;
    if (::fstat(frame->fd, &status) != 0) {
        unreadable(stack.size() - 1, QByteArray(), errno);
        return false;
    }
    frame->id = idOf(status);
    // A folder that holds itself (a bind mount of a folder above it) is counted once.
    if (!onStack.insert(frame->id).second)
        return false;
    const int dirFd = ::fcntl(frame->fd, F_DUPFD_CLOEXEC, 0);
    DIR *dir = dirFd < 0 ? nullptr : ::fdopendir(dirFd);
    if (!dir) {
        const int error = errno;
        closeFd(dirFd);
        unreadable(stack.size() - 1, QByteArray(), error);
        onStack.erase(frame->id);
        return false;
    }
    int sinceCheck = 0;
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (++sinceCheck == entriesPerCancelCheck) {
            sinceCheck = 0;
            if (cancelled.load(std::memory_order_relaxed))
                break;
        }
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        if (Q_UNLIKELY(entryHook))
            entryHook(QByteArray(name));
        const unsigned char type = entry->d_type;
        if (type == DT_DIR) {
            frame->folders.emplace_back(name);
            continue;
        }
        if (type != DT_REG && type != DT_UNKNOWN)
            continue; // symbolic links, devices, pipes, sockets
        struct stat file;
        if (::fstatat(frame->fd, name, &file, AT_SYMLINK_NOFOLLOW) != 0) {
            // A file removed while it was measured counts no more.
            if (errno != ENOENT)
                unreadable(stack.size() - 1, QByteArray(), errno);
            errno = 0;
            continue;
        }
        if (S_ISDIR(file.st_mode))
            frame->folders.emplace_back(name);
        else if (S_ISREG(file.st_mode))
            count(file);
        errno = 0;
    }
    if (errno != 0 && !cancelled.load(std::memory_order_relaxed))
        unreadable(stack.size() - 1, QByteArray(), errno);
    ::closedir(dir);
    std::sort(frame->folders.begin(), frame->folders.end());
    return true;
}

void FolderWalker::Walk::count(const struct stat &status)
{
    const qint64 size = status.st_size;
    if (status.st_nlink > 1) {
        const FileId id = idOf(status);
        if (!metHere.insert(id).second)
            return;
        if (metEver.insert(id).second)
            fresh += size;
    } else {
        fresh += size;
    }
    result.bytes += size;
}

// Opens the frame at index again when it was closed, from the nearest open frame below it,
// and checks that each folder on the way is still the one that was entered. The frames just
// below index stay open, since the walk needs them next on its way back; the measured folder
// itself is never closed.
bool FolderWalker::Walk::reopen(size_t index)
{
    if (stack[index].fd >= 0)
        return true;
    size_t open = index;
    while (stack[open].fd < 0)
        --open;
    const size_t kept = maxOpenFolders / 2;
    const size_t keepFrom = index > kept ? index - kept : 0;
    int fd = stack[open].fd;
    for (size_t i = open + 1; i <= index; ++i) {
        const int next = openFolderAt(fd, stack[i].name);
        if (i - 1 > open && i - 1 < keepFrom)
            closeFd(fd); // only a step on the way
        struct stat status;
        if (next < 0 || ::fstat(next, &status) != 0 || !(idOf(status) == stack[i].id)) {
            closeFd(next);
            return false;
        }
        if (i >= keepFrom) {
            stack[i].fd = next;
            ++openCount;
        }
        fd = next;
    }
    while (openCount > maxOpenFolders && closeOldest()) { }
    return true;
}

// Closes the open folder nearest to the measured one, which is needed again last; false when
// there is none but the measured one and the current one.
bool FolderWalker::Walk::closeOldest()
{
    for (size_t i = 1; i + 1 < stack.size(); ++i) {
        if (stack[i].fd >= 0) {
            closeFd(stack[i].fd);
            stack[i].fd = -1;
            --openCount;
            return true;
        }
    }
    return false;
}

// Notes that a folder below the measured one, or the one at depth itself when name is empty,
// could not be read. The first one is told.
void FolderWalker::Walk::unreadable(size_t depth, const QByteArray &name, int error)
{
    const bool first = result.state != FolderSize::Unreadable;
    result.state = FolderSize::Unreadable;
    if (!first)
        return;
    QByteArray path = stack.front().name;
    for (size_t i = 1; i <= depth && i < stack.size(); ++i)
        path += '/' + stack[i].name;
    if (!name.isEmpty())
        path += '/' + name;
    result.unreadableFolder = displayPath(path);
    result.reason = qt_error_string(error);
}

void FolderWalker::Walk::closeAll()
{
    for (const Frame &frame : stack)
        closeFd(frame.fd);
    stack.clear();
    onStack.clear();
    openCount = 0;
}
