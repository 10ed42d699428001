#include "app/diskusagedialog.h"
#include "app/filechooser.h"
#include "app/projectneedsdialog.h"
#include "app/mainwindow.h"
#include "changes/applychangeswizard.h"
#include "disk/datasize.h"
#include "disk/diskusagemodel.h"
#include "disk/diskusagescan.h"
#include "disk/folderwalker.h"
#include "disk/olderversions.h"
#include "disk/packagefolders.h"
#include "disk/strayfolders.h"
#include "tree/packageroles.h"

#include "fakesdk.h"
#include "listingtext.h"
#include "timeouts.h"
#include "urlcatcher.h"
#include "windowdriver.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

#include <cerrno>
#include <condition_variable>
#include <mutex>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <ftw.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Writes a file of size bytes at path, making the folders on the way.
void writeFile(const QString &path, qint64 size)
{
    // The checks below sit in a helper, so a failed one records the failure and leaves this
    // function, not the test that called it; the test goes on with the fixture as far as it got.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    // The bytes are really written, so the file's length is exactly the size the tests add up. The
    // size passes through int, which limits a fixture file to what an int can hold.
    QCOMPARE(file.write(QByteArray(int(size), 'x')), size);
}

#ifdef Q_OS_UNIX
// Gives an existing file a second name. The file must already be there and lie on the same file
// system, which holds as long as both names are below one temporary folder.
void hardLink(const QString &existing, const QString &link)
{
    QDir().mkpath(QFileInfo(link).absolutePath());
    QVERIFY2(::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData())
                 == 0,
             qPrintable(link));
}

// The target is stored as it is written and need not exist. A relative one is read from the folder
// that holds the link, which is how the tests make links that lead nowhere, upwards or to
// themselves.
void symbolicLink(const QString &target, const QString &link)
{
    QDir().mkpath(QFileInfo(link).absolutePath());
    QVERIFY2(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData())
                 == 0,
             qPrintable(link));
}

// As the file system names it, bytes that are no UTF-8 included.
void writeNativeFile(const QByteArray &path, qint64 size)
{
    // The raw bytes go straight to the system call, since a round trip through QString would
    // replace bytes that do not decode. Unlike writeFile, this makes no folders on the way: the
    // folder must exist.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY2(fd >= 0, path.constData());
    const QByteArray bytes(int(size), 'y');
    QCOMPARE(qint64(::write(fd, bytes.constData(), size_t(bytes.size()))), size);
    ::close(fd);
}

// Removes the tree below path, names that Qt cannot write back included.
void removeTree(const QByteArray &path)
{
    ::nftw(
        path.constData(),
        [](const char *entry, const struct stat *, int type, struct FTW *) {
            // FTW_DEPTH reports a folder after its contents, as FTW_DP, so it is empty when rmdir
            // gets it; whatever else is found is unlinked. FTW_PHYS keeps the walk from following
            // symbolic links, so a link goes and its target stays. A result other than 0 ends the
            // walk at that entry.
            return type == FTW_DP ? ::rmdir(entry) : ::unlink(entry);
        },
        16, FTW_DEPTH | FTW_PHYS);
}

// Tells whether taking a folder's permissions away has any effect for this process. The effective
// user is asked, since that is the one file access is judged by.
bool permissionsHold()
{
    // The superuser reads every folder whatever its mode.
    return ::geteuid() != 0;
}
#endif

// Expected sizes are made by the program's own formatter, so the tests check which byte count is
// shown and do not depend on how it is worded.
QString sizeText(qint64 bytes)
{
    return DataSize::text(bytes);
}

// The digits are grouped as the default locale does it: 8000 becomes "8,000 bytes" where a comma
// groups thousands. Writing the number out in a test would tie it to one locale.
QString bytesToolTip(qint64 bytes)
{
    return QStringLiteral("%1 bytes").arg(QLocale().toString(bytes));
}

// Without a description the path stands in for it, so a test that compares paths or versions need
// not make one up.
PackageInfo installed(const QString &path, const QString &version, const QString &description = {})
{
    return PackageInfo{path, description.isEmpty() ? path : description, version, true};
}

// The counterpart of installed(): a package that is offered but not on the disk, for the tests
// that must see it left out.
PackageInfo available(const QString &path, const QString &version)
{
    return PackageInfo{path, path, version, false};
}

// The rows of a section of the table as shown: "path | version | size".
QStringList sectionRows(const QTreeView *table, int section)
{
    // The heading is looked up by its text, not by its position, because a section without rows
    // may leave the other one in its place. The rows come in the order of the view's own model, so
    // a changed sorting shows in the result.
    const QAbstractItemModel *model = table->model();
    QModelIndex heading;
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex candidate = model->index(i, 0);
        if (candidate.data().toString()
            == (section == DiskUsageModel::PackageSection ? "Installed packages"
                                                          : "Not part of any package"))
            heading = candidate;
    }
    // With no such heading the list is empty, and a comparison with expected rows fails with a
    // readable difference instead of reading through an invalid index.
    if (!heading.isValid())
        return {};
    QStringList rows;
    for (int i = 0; i < model->rowCount(heading); ++i) {
        QStringList cells;
        for (int column = 0; column < DiskUsageModel::ColumnCount; ++column)
            cells << model->index(i, column, heading).data().toString();
        // An empty cell keeps its place between the separators: a folder without a package has no
        // version, so it reads "temp |  | " and then its size.
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

// Searches both sections and returns the first row whose path matches, in the first column. The
// result is an invalid index when there is none; its data is empty, so a comparison made with it
// fails without a crash.
QModelIndex rowOf(const QTreeView *table, const QString &path)
{
    const QAbstractItemModel *model = table->model();
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex heading = model->index(i, 0);
        for (int j = 0; j < model->rowCount(heading); ++j)
            if (model->index(j, 0, heading).data().toString() == path)
                return model->index(j, 0, heading);
    }
    return {};
}

// The exact byte count or the reason for a missing size hangs on the size cell, so the step from
// the path's column to that one is needed; the path cell has a tool tip of its own, the folder.
QString sizeToolTipOf(const QTreeView *table, const QString &path)
{
    const QModelIndex row = rowOf(table, path);
    return row.siblingAtColumn(DiskUsageModel::SizeColumn).data(Qt::ToolTipRole).toString();
}

// Searches the whole tree of children by type and object name. It gives null when either differs,
// so renaming a widget in the program has to be followed here.
template<typename T>
T *child(const QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// Holds the scan before each folder after the first `free` ones until it is cancelled, and
// counts the folders it was asked about.
class ScanGate
{
public:
    // Installs the hook that the scan calls before a folder. With free = 2 the first two calls
    // return at once; the third raises the count to 3 and waits, so a count of 3 means that two
    // folders were let through and one is held.
    explicit ScanGate(int free)
        : free(free)
    {
        DiskUsageScan::setFolderHook([this](const std::atomic<bool> &cancelled) {
            // The scan works outside the test's thread: were it held in that one, the test could
            // not go on to press a button. The count therefore needs the lock. Waiting gives the
            // lock back, which lets count() read while the scan is held.
            std::unique_lock<std::mutex> lock(mutex);
            if (++calls <= this->free)
                return;
            // The flag is the scan's own; it is looked at again every few milliseconds.
            while (!cancelled.load())
                wake.wait_for(lock, std::chrono::milliseconds(5));
        });
    }
    // The hook keeps this object's address, so it has to be gone before the object is. A gate must
    // also outlive a scan that may still be inside the hook, which is why the tests declare it
    // ahead of the window.
    ~ScanGate() { DiskUsageScan::setFolderHook({}); }

    // Includes the call that is being held. A count that stays the same after a cancel shows that
    // the scan asked about no further folder.
    int count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }

private:
    std::mutex mutex;
    // Nothing signals it. It serves as a short sleep that gives the mutex up meanwhile; the
    // waiting ends when the scan's own flag is seen set.
    std::condition_variable wake;
    // The constructor's parameter has the same name and is not captured by the hook, which is why
    // the hook reads this one through "this".
    const int free;
    int calls = 0;
};

} // namespace

// Qt Test runs the private slots in the order they are declared, a slot ending in _data first to
// fill the rows of its test. The functions under the last "private" are plain helpers and are not
// run as tests. Each test builds its own folders, so none depends on what an earlier one left.
class TestDiskUsage : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    // The walk.
    void hardLinksCountOnce();
    void symbolicLinks();
    void missingAndLinkLoop();
    void unreadableFolders();
    void vanishingEntries();
    void namesThatAreNotUtf8();
    void thousandLevels();
    void cancelledWalk();

    // The rules.
    void olderVersions_data();
    void olderVersions();
    void strayFolders_data();
    void strayFolders();
    void packageFolders_data();
    void packageFolders();
    void locationFromListing();

    // The dialog and the window.
    void fixtureTable();
    void sortsByEachColumn();
    void openFolder();
    void cancelKeepsWhatWasMeasured();
    void closingStopsTheMeasuring();
    void selectOlderVersionsInTheWindow();
    void olderVersionsSpareWhatTheProjectNeeds();
    void sparedPackagesAreSaid();

private:
    void makeFixture(const QString &root);
    PackageList fixturePackages() const;
    std::unique_ptr<DiskUsageDialog> measuredDialog(const QString &root,
                                                    const PackageList &packages);
};

// Qt Test calls this after each test function and each data row, also when a failed check returned
// early. The hook is shared by all scans of the program, so one left behind would be called in the
// next test too.
void TestDiskUsage::cleanup()
{
    DiskUsageScan::setFolderHook({});
}

void TestDiskUsage::hardLinksCountOnce()
{
#ifndef Q_OS_UNIX
    QSKIP("Hard links are counted by device and inode, which only POSIX systems give.");
#else
    QTemporaryDir dir;
    const QString a = dir.filePath("a");
    const QString b = dir.filePath("b");
    writeFile(a + "/big.bin", 4000);
    hardLink(a + "/big.bin", a + "/again.bin"); // two links in one folder
    hardLink(a + "/big.bin", a + "/sub/third.bin");
    writeFile(a + "/own.bin", 100);
    writeFile(b + "/small.bin", 10);
    hardLink(a + "/big.bin", b + "/shared.bin"); // and one in another folder

    std::atomic<bool> cancelled{false};
    FolderWalker walker(cancelled);
    // The folder holds three names of the 4000 byte file and one own file of 100 bytes: 4000 + 100
    // = 4100. Counting each name would give 12100.
    const FolderSize first = walker.measure(QFile::encodeName(a));
    QCOMPARE(first.state, FolderSize::Measured);
    QCOMPARE(first.bytes, qint64(4100));
    QCOMPARE(walker.newBytes(), qint64(4100));
    // Each folder's size holds the file; a total, only once.
    const FolderSize second = walker.measure(QFile::encodeName(b));
    // The second folder's size is 10 + 4000, as the shared file does lie in it. As new count just
    // the 10 bytes, because the same walker met the other file before; a sum of newBytes() over
    // several folders is thus free of doubles.
    QCOMPARE(second.bytes, qint64(4010));
    QCOMPARE(walker.newBytes(), qint64(10));
    // Measured again, the folder is its size again; its hard-linked file is not new.
    QCOMPARE(walker.measure(QFile::encodeName(a)).bytes, qint64(4100));
    // Of 4100 bytes only the 100 of own.bin are new again: the walker remembers files with several
    // links, not those with one. Adding up newBytes() therefore works as long as each folder is
    // measured once.
    QCOMPARE(walker.newBytes(), qint64(100));
#endif
}

void TestDiskUsage::symbolicLinks()
{
#ifndef Q_OS_UNIX
    QSKIP("The fixture needs POSIX symbolic links.");
#else
    QTemporaryDir dir;
    const QString package = dir.filePath("package");
    writeFile(package + "/file.bin", 300);
    writeFile(dir.filePath("elsewhere/huge.bin"), 50000);
    // Each link would spoil the sum in its own way if it were followed: the file would count
    // twice, the other folder would add 50000 bytes, the dangling one has no target, and ".."
    // leads back to the folder that holds the package, so the walk would go round in circles.
    symbolicLink(package + "/file.bin", package + "/link-to-file");
    symbolicLink(dir.filePath("elsewhere"), package + "/link-to-folder");
    symbolicLink(dir.filePath("nowhere"), package + "/dangling");
    symbolicLink(QStringLiteral(".."), package + "/up");

    std::atomic<bool> cancelled{false};
    FolderWalker walker(cancelled);
    const FolderSize size = walker.measure(QFile::encodeName(package));
    QCOMPARE(size.state, FolderSize::Measured);
    // Just the regular file counts. The links' own lengths are left out as well, so the result
    // does not depend on how long the temporary folder's path is.
    QCOMPARE(size.bytes, qint64(300));
    // A package folder that is itself a link (moved to another disk) is measured where it
    // points.
    symbolicLink(package, dir.filePath("moved"));
    QCOMPARE(walker.measure(QFile::encodeName(dir.filePath("moved"))).bytes, qint64(300));
#endif
}

void TestDiskUsage::missingAndLinkLoop()
{
    QTemporaryDir dir;
    std::atomic<bool> cancelled{false};
    FolderWalker walker(cancelled);
    QCOMPARE(walker.measure(QFile::encodeName(dir.filePath("absent"))).state, FolderSize::Missing);
    writeFile(dir.filePath("file"), 5);
    // The path leads through a regular file, so the system reports something other than a plain
    // "not found". It still means that there is no such folder, and the state is the same.
    QCOMPARE(walker.measure(QFile::encodeName(dir.filePath("file/below"))).state,
             FolderSize::Missing);
#ifdef Q_OS_UNIX
    // A folder replaced by a link to itself cannot be read, which is not 0 bytes.
    symbolicLink(QStringLiteral("loop"), dir.filePath("loop"));
    const FolderSize loop = walker.measure(QFile::encodeName(dir.filePath("loop")));
    // The state separates "there is something, but it cannot be read" from "there is nothing". The
    // folder and the system's own words for the error come along, since the dialog shows them in
    // its tool tip.
    QCOMPARE(loop.state, FolderSize::Unreadable);
    QCOMPARE(loop.unreadableFolder, dir.filePath("loop"));
    QCOMPARE(loop.reason, qt_error_string(ELOOP));
    // A file where the folder should be is no folder either.
    const FolderSize file = walker.measure(QFile::encodeName(dir.filePath("file")));
    // The path exists, so it is not Missing, yet it cannot be listed. Taking it for Measured would
    // show the 5 bytes of a file as the size of a package folder.
    QCOMPARE(file.state, FolderSize::Unreadable);
#endif
}

void TestDiskUsage::unreadableFolders()
{
#ifndef Q_OS_UNIX
    QSKIP("The fixture takes a folder's POSIX permissions away.");
#else
    if (!permissionsHold())
        QSKIP("Run as the superuser, who reads every folder whatever its permissions.");
    QTemporaryDir dir;
    const QString package = dir.filePath("package");
    writeFile(package + "/readable.bin", 120);
    writeFile(package + "/closed/hidden.bin", 999);
    const QString unreadable = package + "/closed";
    // Mode 0 takes away both listing and entering. The folder can still be seen from its parent,
    // so the walker knows about it and has to report it instead of passing it over.
    QCOMPARE(::chmod(QFile::encodeName(unreadable).constData(), 0), 0);
    // Given back before the temporary folder is removed.
    const auto restore
        = qScopeGuard([&unreadable] { ::chmod(QFile::encodeName(unreadable).constData(), 0755); });

    std::atomic<bool> cancelled{false};
    FolderWalker walker(cancelled);
    // The walk goes on past the closed folder: the 120 bytes it could read are kept, the 999
    // behind the closed door are not known. The state covers the whole tree, so one unreadable
    // folder below is enough to change it.
    const FolderSize partly = walker.measure(QFile::encodeName(package));
    QCOMPARE(partly.state, FolderSize::Unreadable);
    QCOMPARE(partly.bytes, qint64(120));
    QCOMPARE(partly.unreadableFolder, unreadable);
    QCOMPARE(partly.reason, qt_error_string(EACCES));

    const FolderSize whole = walker.measure(QFile::encodeName(unreadable));
    QCOMPARE(whole.state, FolderSize::Unreadable);
    QCOMPARE(whole.bytes, qint64(0));

    // The table says so, and keeps the folder out of a total that claims to be whole.
    const auto dialog
        = measuredDialog(dir.path(), {installed("package", "1"), installed("package;closed", "1")});
    auto *table = child<QTreeView>(dialog.get(), "usageTable");
    // The second package lies inside the first, as each ';' of a path stands for one folder level:
    // "package;closed" is package/closed. The first row shows no size either, although 120 bytes
    // of it are known.
    QCOMPARE(sectionRows(table, DiskUsageModel::PackageSection),
             (QStringList{"package | 1 | unreadable", "package;closed | 1 | unreadable"}));
    QVERIFY(sizeToolTipOf(table, "package").contains(QDir::toNativeSeparators(unreadable)));
    QVERIFY(child<QLabel>(dialog.get(), "totalLabel")->text().contains("at least"));
#endif
}

void TestDiskUsage::vanishingEntries()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows lists a folder with its files' sizes at once: a file removed after the "
          "listing still counts there.");
#endif
    QTemporaryDir dir;
    const QString package = dir.filePath("package");
    writeFile(package + "/stays.bin", 64);
    writeFile(package + "/gone.bin", 1000);
    writeFile(package + "/gone-folder/inside.bin", 2000);

    std::atomic<bool> cancelled{false};
    FolderWalker walker(cancelled);
    // Removed after the listing named them, before they are looked at.
    walker.setEntryHook([&package](const QByteArray &name) {
        // The hook gets the name as the file system has it, after the listing and before the entry
        // is looked at. One case removes a file, the other a whole folder, because the walker
        // meets the two in different ways.
        if (name == "gone.bin")
            QFile::remove(package + "/gone.bin");
        else if (name == "gone-folder")
            QDir(package + "/gone-folder").removeRecursively();
    });
    const FolderSize size = walker.measure(QFile::encodeName(package));
    // An entry that is gone is not an error: the state stays Measured, and of 64 + 1000 + 2000
    // bytes the 64 that remain are counted. Installing or removing something during a scan must
    // not turn a package unreadable.
    QCOMPARE(size.state, FolderSize::Measured);
    QCOMPARE(size.bytes, qint64(64));
}

void TestDiskUsage::namesThatAreNotUtf8()
{
#ifndef Q_OS_UNIX
    QSKIP("Names are UTF-16 on Windows.");
#else
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    // Declared after the temporary folder, so it runs before that one's own removal, which works
    // with decoded names and could not find these entries again.
    const auto clean = qScopeGuard([&root] { removeTree(root); });
    const QByteArray folder = root + "/odd-\xff\xfe";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    writeNativeFile(folder + "/\xc3\x28.bin", 33);
    QCOMPARE(::mkdir((folder + "/\x80").constData(), 0755), 0);
    writeNativeFile(folder + "/\x80/x", 7);

    std::atomic<bool> cancelled{false};
    FolderWalker walker(cancelled);
    // 33 + 7 = 40: both the file with an undecodable name and the one inside an undecodable folder
    // are reached. The walker therefore has to keep names as bytes all the way down and not turn
    // them into QString in between.
    QCOMPARE(walker.measure(folder).bytes, qint64(40));
    // The names come back relative to the folder asked about and byte for byte, so they can be
    // joined to a path and opened again.
    QCOMPARE(FolderWalker::subfolders(root), QVector<QByteArray>{"odd-\xff\xfe"});
#endif
}

void TestDiskUsage::thousandLevels()
{
#ifndef Q_OS_UNIX
    QSKIP("The open folders are counted against a POSIX resource limit.");
#else
    QTemporaryDir dir;
    // At each level a folder that goes deeper ("a", visited first) and one that holds a byte
    // ("b"), which stays to be visited while the walk is below "a": without closing folders
    // on the way the walk would hold a thousand of them open.
    const int levels = 1000;
    // The tree is built relative to open descriptors and not by path, so no path grows with the
    // depth. The first descriptor is kept as top and spared in the loop, since it is closed once
    // after it.
    int fd = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    QVERIFY(fd >= 0);
    const int top = fd;
    for (int level = 0; level < levels; ++level) {
        QCOMPARE(::mkdirat(fd, "a", 0755), 0);
        QCOMPARE(::mkdirat(fd, "b", 0755), 0);
        const int leaf = ::openat(fd, "b/x", O_WRONLY | O_CREAT, 0644);
        QVERIFY(leaf >= 0);
        QCOMPARE(::write(leaf, "1", 1), ssize_t(1));
        ::close(leaf);
        const int next = ::openat(fd, "a", O_RDONLY | O_DIRECTORY);
        QVERIFY(next >= 0);
        if (fd != top)
            ::close(fd);
        fd = next;
    }
    ::close(fd);
    ::close(top);

    struct rlimit limit;
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const struct rlimit saved = limit;
    // The soft limit goes down to 200 at most, and a lower one is left alone. With a thousand
    // levels pending, a walk that kept a folder open for each would run out of descriptors. The
    // old limit is put back before the results are checked, because a failed check returns at once
    // and would leave the low limit to the tests that follow.
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 200);
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    std::atomic<bool> cancelled{false};
    FolderWalker walker(cancelled);
    const FolderSize size = walker.measure(QFile::encodeName(dir.path()));
    ::setrlimit(RLIMIT_NOFILE, &saved);
    QCOMPARE(size.state, FolderSize::Measured);
    // One byte lies in "b" at each level, so 1000 bytes prove that every level was visited once; a
    // folder that was closed on the way and not taken up again would be missing from the sum.
    QCOMPARE(size.bytes, qint64(levels));
#endif
}

void TestDiskUsage::cancelledWalk()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("package/a.bin"), 10);
    writeFile(dir.filePath("package/sub/b.bin"), 10);
    std::atomic<bool> cancelled{false};
    FolderWalker walker(cancelled);
    // The walker holds a reference to the flag and looks at it while it walks. Setting it from the
    // entry hook cancels in the midst of a folder, at the first entry, where some of the work is
    // already done.
    walker.setEntryHook([&cancelled](const QByteArray &) { cancelled.store(true); });
    // A size measured half is no size.
    QCOMPARE(walker.measure(QFile::encodeName(dir.filePath("package"))).state,
             FolderSize::NotMeasured);
}

// The columns are the packages, the reasons to keep some of them, the paths to be marked and the
// paths kept for a reason. Results are expected in the order of the packages in the list, not
// sorted by version.
void TestDiskUsage::olderVersions_data()
{
    QTest::addColumn<PackageList>("packages");
    QTest::addColumn<QStringList>("spare"); // "path=why"
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QStringList>("spared"); // "path: why"

    QTest::newRow("two NDKs side by side")
        << PackageList{installed("ndk;25.1.8937393", "25.1.8937393"),
                       installed("ndk;26.3.11579264", "26.3.11579264")}
        << QStringList() << QStringList{"ndk;25.1.8937393"} << QStringList();
    // As text "9.0.0" would be the greatest. By number the order is 9.0.0, 10.0.0, 36.0.0, 36.1.0
    // rc1, so the preview is the newest and stays, and the three others are marked, the release
    // 36.0.0 among them.
    QTest::newRow("newest by revision, not by text")
        << PackageList{installed("build-tools;10.0.0", "10.0.0"),
                       installed("build-tools;9.0.0", "9.0.0"),
                       installed("build-tools;36.1.0-rc1", "36.1.0 rc1"),
                       installed("build-tools;36.0.0", "36.0.0")}
        << QStringList()
        << QStringList{"build-tools;10.0.0", "build-tools;9.0.0", "build-tools;36.0.0"}
        << QStringList();
    // With equal numbers the preview comes before the release, so rc2 is the older one here, while
    // in the row above a preview with a higher number is newer than a release.
    QTest::newRow("a release after its previews")
        << PackageList{installed("cmake;3.31.0-rc2", "3.31.0-rc2"),
                       installed("cmake;3.31.0", "3.31.0")}
        << QStringList() << QStringList{"cmake;3.31.0-rc2"} << QStringList();
    // Versions are compared within one family. cmake has two and loses its older one; the NDK and
    // the build tools have one each, which is the newest of its family and stays.
    QTest::newRow("each family on its own")
        << PackageList{installed("cmake;3.18.1", "3.18.1"), installed("cmake;3.22.1", "3.22.1"),
                       installed("ndk;27.0.12077973", "27.0.12077973"),
                       installed("build-tools;34.0.0", "34.0.0")}
        << QStringList() << QStringList{"cmake;3.18.1"} << QStringList();
    // 26.3 is newer but not installed, so it does not make the installed 25.1 an older version:
    // marking that would leave no NDK at all. 24.0 is older but is not there to be removed.
    QTest::newRow("only installed versions count")
        << PackageList{installed("ndk;25.1.8937393", "25.1.8937393"),
                       available("ndk;26.3.11579264", "26.3.11579264"),
                       available("ndk;24.0.8215888", "24.0.8215888")}
        << QStringList() << QStringList() << QStringList();
    // "latest" carries revision 16.0, which is higher than both others. It is not marked and does
    // not count as the newest either: 11.0 stays as the newest numbered version, and 9.0 is
    // marked.
    QTest::newRow("cmdline-tools: latest is no version of the family")
        << PackageList{installed("cmdline-tools;latest", "16.0"),
                       installed("cmdline-tools;9.0", "9.0"),
                       installed("cmdline-tools;11.0", "11.0")}
        << QStringList() << QStringList{"cmdline-tools;9.0"} << QStringList();
    // 12.0 is the newest, so 9.0 and 11.0 are both older. The reason given for 9.0 moves it from
    // the marked to the spared ones and leaves 11.0 marked.
    QTest::newRow("the running tool's package stays")
        << PackageList{installed("cmdline-tools;9.0", "9.0"),
                       installed("cmdline-tools;11.0", "11.0"),
                       installed("cmdline-tools;12.0", "12.0")}
        << QStringList{"cmdline-tools;9.0=it holds the tool"} << QStringList{"cmdline-tools;11.0"}
        << QStringList{"cmdline-tools;9.0: it holds the tool"};
    // The NDK 26.3 is needed as well but does not appear among the spared: as the newest it would
    // have stayed anyway. Spared are those that would have been marked without their reason.
    QTest::newRow("a project's needs stay")
        << PackageList{installed("ndk;23.1.7779620", "23.1.7779620"),
                       installed("ndk;25.1.8937393", "25.1.8937393"),
                       installed("ndk;26.3.11579264", "26.3.11579264"),
                       installed("build-tools;33.0.1", "33.0.1"),
                       installed("build-tools;34.0.0", "34.0.0")}
        << QStringList{"ndk;25.1.8937393=the project needs it",
                       "build-tools;33.0.1=the project needs it",
                       "ndk;26.3.11579264=the project needs it"}
        << QStringList{"ndk;23.1.7779620"}
        << QStringList{"ndk;25.1.8937393: the project needs it",
                       "build-tools;33.0.1: the project needs it"};
    // A family has a known first part and exactly one part after it. Platforms and system images
    // of different API levels are no versions of one another, ndk-bundle has no second part, and
    // the two long ndk paths have a third.
    QTest::newRow("other paths never")
        << PackageList{installed("platforms;android-33", "3"),
                       installed("platforms;android-34", "2"),
                       installed("system-images;android-33;google_apis;x86_64", "9"),
                       installed("system-images;android-34;google_apis;x86_64", "7"),
                       installed("ndk-bundle", "22.1.7171670"),
                       installed("ndk;26.1.10909125;extra", "1"),
                       installed("ndk;26.1.10909125;other", "2"),
                       installed("extras;google;m2repository", "58")}
        << QStringList() << QStringList() << QStringList();
    // A version that cannot be read as a revision has no place in the order. Such a package is
    // left alone, and the others of its family are compared as if it were not there.
    QTest::newRow("a version that is no revision is never marked")
        << PackageList{installed("ndk;custom", "my-build"),
                       installed("ndk;25.1.8937393", "25.1.8937393"),
                       installed("ndk;26.3.11579264", "26.3.11579264")}
        << QStringList() << QStringList{"ndk;25.1.8937393"} << QStringList();
    QTest::newRow("one version alone")
        << PackageList{installed("ndk;26.3.11579264", "26.3.11579264")} << QStringList()
        << QStringList() << QStringList();
}

void TestDiskUsage::olderVersions()
{
    QFETCH(PackageList, packages);
    QFETCH(QStringList, spare);
    QFETCH(QStringList, marked);
    QFETCH(QStringList, spared);
    // Each entry is cut at its first '=': "cmdline-tools;9.0=it holds the tool" becomes the path
    // and the reason. Anything after it belongs to the reason, even another '='.
    QHash<QString, QString> reasons;
    for (const QString &entry : spare)
        reasons.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    // The choice names packages by their index in the list that was passed in, so the list must
    // stay as it is until the indexes have been turned into paths.
    const OlderVersions::Choice choice = OlderVersions::of(packages, reasons);
    QStringList markedPaths;
    for (int index : choice.marked)
        markedPaths << packages.at(index).path;
    QStringList sparedPaths;
    for (const OlderVersions::Spared &kept : choice.spared)
        sparedPaths << packages.at(kept.index).path + QStringLiteral(": ") + kept.why;
    QCOMPARE(markedPaths, marked);
    QCOMPARE(sparedPaths, spared);
}

// Paths are relative to the SDK folder. Candidates are the folders found, packages the folders of
// the installed packages, and the strays are expected in the order of the candidates.
void TestDiskUsage::strayFolders_data()
{
    QTest::addColumn<QByteArrayList>("candidates");
    QTest::addColumn<QByteArrayList>("packages");
    QTest::addColumn<QByteArrayList>("expected");

    // lib64 lies inside a package, so it belongs to that. temp/part is left out because temp is
    // reported already: naming both would count the same bytes twice.
    QTest::newRow("left over by the tool and by a broken download")
        << QByteArrayList{"platform-tools", "platform-tools.old1494230718", "temp",
                          "licenses",       "platform-tools/lib64",         "temp/part"}
        << QByteArrayList{"platform-tools"}
        << QByteArrayList{"platform-tools.old1494230718", "temp"};
    // platforms and system-images are no packages but hold some, at whatever depth:
    // system-images/android-34 is kept because of a package two levels further down. Their other
    // subfolders are strays, one by one.
    QTest::newRow("one level below a folder of packages")
        << QByteArrayList{"platforms",
                          "platforms/android-33",
                          "platforms/android-34",
                          "platforms/android-34.bak",
                          "system-images",
                          "system-images/android-34",
                          "system-images/android-old"}
        << QByteArrayList{"platforms/android-34", "system-images/android-34/google_apis/x86_64"}
        << QByteArrayList{"platforms/android-33", "platforms/android-34.bak",
                          "system-images/android-old"};
    // As text, ndk/26.1 is the beginning of the package's path, but it is not a folder above it.
    // The comparison has to go by whole path parts, otherwise this folder would pass for the
    // package's parent and go unreported.
    QTest::newRow("a name that only starts like a package's")
        << QByteArrayList{"ndk", "ndk/26.1", "ndk/26.1.10909125"}
        << QByteArrayList{"ndk/26.1.10909125"} << QByteArrayList{"ndk/26.1"};
    QTest::newRow("licenses aside, at either level")
        << QByteArrayList{"licenses", "licenses/old"} << QByteArrayList{} << QByteArrayList{};
    // With nothing installed, each top folder is a stray. a/b is covered by a and not listed
    // again.
    QTest::newRow("no packages at all")
        << QByteArrayList{"a", "a/b", "c"} << QByteArrayList{} << QByteArrayList{"a", "c"};
    QTest::newRow("bytes that are no UTF-8")
        << QByteArrayList{"ndk", "ndk/\xff", "\xfe"} << QByteArrayList{"ndk/1"}
        << QByteArrayList{"ndk/\xff", "\xfe"};
}

void TestDiskUsage::strayFolders()
{
    QFETCH(QByteArrayList, candidates);
    QFETCH(QByteArrayList, packages);
    QFETCH(QByteArrayList, expected);
    const QVector<QByteArray> strays = StrayFolders::of(candidates.toVector(), packages.toVector());
    QCOMPARE(QByteArrayList(strays.toList()), expected);
}

// Rows give the SDK folder, the same folder with links resolved (empty where that plays no part),
// the package's path, the location from the listing and the folder to be used. An empty result
// means that no folder may be derived at all.
void TestDiskUsage::packageFolders_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("canonicalRoot");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("expected");

    QTest::newRow("from the path") << "/sdk"
                                   << ""
                                   << "system-images;android-34;google_apis;x86"
                                   << ""
                                   << "/sdk/system-images/android-34/google_apis/x86";
    // The location wins over the path, which would give cmdline-tools/latest. The slash at the end
    // of the SDK folder must not spoil the comparison of the two.
    QTest::newRow("the listing's location") << "/sdk/"
                                            << ""
                                            << "cmdline-tools;latest"
                                            << "/sdk/cmdline-tools/latest-2"
                                            << "/sdk/cmdline-tools/latest-2";
    QTest::newRow("a relative location, as the older tables give it")
        << "/sdk"
        << ""
        << "extras;android;m2repository"
        << "extras/android/m2repository/"
        << "/sdk/extras/android/m2repository";
    // The tool may report the resolved folder while the user chose a link to it. The part below
    // the resolved root, emulator2, is put behind the root as the user knows it, so the tables
    // show one consistent path.
    QTest::newRow("a location through the resolved SDK folder") << "/home/me/sdk"
                                                                << "/data/android/sdk"
                                                                << "emulator"
                                                                << "/data/android/sdk/emulator2"
                                                                << "/home/me/sdk/emulator2";
    // A location outside is dropped and the folder is built from the path instead. Taking "/" as
    // it stands would have the whole file system measured as one package.
    QTest::newRow("a location outside the SDK folder is not taken") << "/sdk"
                                                                    << ""
                                                                    << "emulator"
                                                                    << "/"
                                                                    << "/sdk/emulator";
    QTest::newRow("nor one of another machine") << "/sdk"
                                                << ""
                                                << "tools"
                                                << "/Users/dev/Library/Android/sdk/tools"
                                                << "/sdk/tools";
    QTest::newRow("nor the SDK folder itself") << "/sdk"
                                               << ""
                                               << "tools"
                                               << "/sdk"
                                               << "/sdk/tools";
    // The text begins with "/sdk/", yet it means /etc. The location therefore has to be cleaned of
    // ".." before it is compared with the root.
    QTest::newRow("nor one that climbs out") << "/sdk"
                                             << ""
                                             << "tools"
                                             << "/sdk/../etc"
                                             << "/sdk/tools";
    // With each part as a folder this would lead from /sdk/extras up to /etc. There is no other
    // source to fall back on, so the result is empty.
    QTest::newRow("a path that climbs out names no folder") << "/sdk"
                                                            << ""
                                                            << "extras;..;..;etc"
                                                            << ""
                                                            << "";
    QTest::newRow("an empty part names none") << "/sdk"
                                              << ""
                                              << "extras;;x"
                                              << ""
                                              << "";
    // Splitting at ';' gives two harmless looking parts, of which the second contains separators
    // and would climb out once joined. Each part must be a single folder name.
    QTest::newRow("a part with a separator names none") << "/sdk"
                                                        << ""
                                                        << "extras;a/../../b"
                                                        << ""
                                                        << "";
}

void TestDiskUsage::packageFolders()
{
    QFETCH(QString, root);
    QFETCH(QString, canonicalRoot);
    QFETCH(QString, path);
    QFETCH(QString, location);
    QFETCH(QString, expected);
    PackageInfo package = installed(path, "1");
    package.location = location;
    QCOMPARE(PackageFolders::of(root, canonicalRoot, package), expected);
}

void TestDiskUsage::locationFromListing()
{
    // The listing says where the package lies, which is not where its path would put it.
    FakeSdk sdk;
    const QByteArray root = QFile::encodeName(QDir::cleanPath(sdk.root()));
    sdk.setListing(ListingText::listing(
        ListingText::block("ndk;26.1.10909125", "NDK", "26.1.10909125", root + "/ndk/elsewhere")
            + '\n',
        ListingText::block("ndk;26.1.10909125", "NDK", "26.1.10909125")));
    // Both folders exist and differ in size, 77 against 5 bytes, so the size in the table tells
    // which one was measured.
    writeFile(sdk.root() + "/ndk/elsewhere/source.properties", 77);
    writeFile(sdk.root() + "/ndk/26.1.10909125/source.properties", 5);
    const auto window = WindowDriver::open(QFile::encodeName(sdk.root()));
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), QStringLiteral("Scan complete."),
                              runTimeout);
    WindowDriver::trigger(*window, "actionDisk_usage");
    auto *dialog = window->findChild<DiskUsageDialog *>();
    QVERIFY(dialog);
    auto *table = child<QTreeView>(dialog, "usageTable");
    QTRY_COMPARE_WITH_TIMEOUT(sectionRows(table, DiskUsageModel::PackageSection),
                              QStringList{"ndk;26.1.10909125 | 26.1.10909125 | " + sizeText(77)},
                              runTimeout);
    QCOMPARE(rowOf(table, "ndk;26.1.10909125").data(Qt::ToolTipRole).toString(),
             QDir::toNativeSeparators(QFile::decodeName(root) + "/ndk/elsewhere"));
    dialog->reject();
}

// The fixture SDK: known sizes, a file hard-linked from two packages, symbolic links, a
// missing package folder, a link loop in place of one, and folders no package owns.
void TestDiskUsage::makeFixture(const QString &root)
{
    // The sizes are chosen so that each sum differs. The platform holds 1000 + 234 = 1234 bytes,
    // NDK 25.1 has 5000 + 3000 = 8000, and NDK 26.1 has 700 + 3000 + 11 = 3711 once the links and
    // the oddly named file below are added.
    writeFile(root + "/platforms/android-34/android.jar", 1000);
    writeFile(root + "/platforms/android-34/data/res.bin", 234);
    writeFile(root + "/ndk/25.1.8937393/big.bin", 5000);
    writeFile(root + "/ndk/26.1.10909125/own.bin", 700);
    writeFile(root + "/ndk/26.1.10909125/shared.bin", 3000);
    writeFile(root + "/system-images/android-34/google_apis/x86_64/system.img", 400);
    writeFile(root + "/platform-tools.old1494230718/adb", 50);
    writeFile(root + "/temp/PackageOperation01/part", 10);
    writeFile(root + "/platforms/android-old/android.jar", 20);
    writeFile(root + "/licenses/android-sdk-license", 41);
    // This folder is made for the link further down: sources/android-34 points to "android-34",
    // which is read from its own folder and so means itself. The package is listed as installed,
    // but its folder cannot be opened.
    QDir(root).mkpath(QStringLiteral("sources"));
#ifdef Q_OS_UNIX
    hardLink(root + "/ndk/26.1.10909125/shared.bin", root + "/ndk/25.1.8937393/shared.bin");
    // A second name within one package and a link to another folder, neither of which may add to
    // the 8000 bytes of NDK 25.1.
    hardLink(root + "/ndk/25.1.8937393/big.bin", root + "/ndk/25.1.8937393/big-again.bin");
    symbolicLink(root + "/platforms", root + "/ndk/25.1.8937393/platforms");
    symbolicLink(QStringLiteral("android-34"), root + "/sources/android-34");
    writeNativeFile(QFile::encodeName(root) + "/ndk/26.1.10909125/f\xfe.bin", 11);
    QCOMPARE(::mkdir((QFile::encodeName(root) + "/old-\xff").constData(), 0755), 0);
    writeNativeFile(QFile::encodeName(root) + "/old-\xff/x", 7);
#endif
}

// build-tools is merely available and must get no row. cmake is installed but has no folder in the
// fixture, which is the "missing" case.
PackageList TestDiskUsage::fixturePackages() const
{
    return {available("build-tools;34.0.0", "34.0.0"),
            installed("cmake;3.22.1", "3.22.1"),
            installed("ndk;25.1.8937393", "25.1.8937393"),
            installed("ndk;26.1.10909125", "26.1.10909125"),
            installed("platforms;android-34", "3"),
            installed("sources;android-34", "2"),
            installed("system-images;android-34;google_apis;x86_64", "7")};
}

// Returns the dialog once its scan has stopped. Waiting turns the event loop, which the results
// need to reach the table. When the time runs out a warning is logged and the dialog is returned
// as it is, so the caller's own checks then report what is missing.
std::unique_ptr<DiskUsageDialog> TestDiskUsage::measuredDialog(const QString &root,
                                                               const PackageList &packages)
{
    auto dialog = std::make_unique<DiskUsageDialog>(root, packages, nullptr);
    dialog->show();
    auto *scan = dialog->findChild<DiskUsageScan *>();
    if (!QTest::qWaitFor([scan] { return !scan->isRunning(); }, runTimeout))
        qWarning("the measuring did not end");
    return dialog;
}

void TestDiskUsage::fixtureTable()
{
#ifndef Q_OS_UNIX
    QSKIP("The fixture needs POSIX hard and symbolic links.");
#else
    QTemporaryDir dir;
    const auto clean = qScopeGuard([&dir] { removeTree(QFile::encodeName(dir.path())); });
    makeFixture(dir.path());
    const auto dialog = std::make_unique<DiskUsageDialog>(dir.path(), fixturePackages(), nullptr);
    // The results reach the dialog through its event loop, which has not run yet.
    QSignalSpy measured(dialog.get(), &DiskUsageDialog::packageMeasured);
    dialog->show();
    auto *scan = dialog->findChild<DiskUsageScan *>();
    QTRY_VERIFY_WITH_TIMEOUT(!scan->isRunning(), runTimeout);
    auto *table = child<QTreeView>(dialog.get(), "usageTable");

    // Largest first; those without a size last.
    QCOMPARE(
        sectionRows(table, DiskUsageModel::PackageSection),
        (QStringList{"ndk;25.1.8937393 | 25.1.8937393 | " + sizeText(8000),
                     "ndk;26.1.10909125 | 26.1.10909125 | " + sizeText(3711),
                     "platforms;android-34 | 3 | " + sizeText(1234),
                     "system-images;android-34;google_apis;x86_64 | 7 | " + sizeText(400),
                     "sources;android-34 | 2 | unreadable", "cmake;3.22.1 | 3.22.1 | missing"}));
    // Strays are sorted by size like the packages: 50, 20, 10, 7. The licenses folder is not among
    // them, although no package owns it, and the undecodable name is compared in its decoded form,
    // as a table can show it.
    QCOMPARE(sectionRows(table, DiskUsageModel::StraySection),
             (QStringList{"platform-tools.old1494230718 |  | " + sizeText(50),
                          "platforms/android-old |  | " + sizeText(20), "temp |  | " + sizeText(10),
                          QFile::decodeName("old-\xff") + " |  | " + sizeText(7)}));
    QCOMPARE(sizeToolTipOf(table, "ndk;25.1.8937393"), bytesToolTip(8000));
    QCOMPARE(sizeToolTipOf(table, "temp"), bytesToolTip(10));
    QVERIFY(sizeToolTipOf(table, "sources;android-34").contains(qt_error_string(ELOOP)));
    QVERIFY(sizeToolTipOf(table, "cmake;3.22.1").contains("does not exist"));

    // The shared file counts in each package and once in the total; a package that could
    // not be read leaves the total a lower bound.
    const qint64 total = 8000 + 711 + 1234 + 400;
    // 8000 + 711 + 1234 + 400 = 10345. The 711 are the 3711 bytes of NDK 26.1 without the 3000 it
    // shares with NDK 25.1, which was measured before it.
    const QModelIndex heading = table->model()->index(0, DiskUsageModel::SizeColumn);
    QCOMPARE(heading.data().toString(), "at least " + sizeText(total));
    QCOMPARE(heading.data(Qt::ToolTipRole).toString(), bytesToolTip(total));
    const QString totalText = child<QLabel>(dialog.get(), "totalLabel")->text();
    QVERIFY2(totalText.startsWith("Installed packages: at least " + sizeText(total)),
             qPrintable(totalText));
    QVERIFY2(totalText.contains("Free space on the SDK's file system: "), qPrintable(totalText));
    QVERIFY(!child<QProgressBar>(dialog.get(), "measureProgress")->isVisible());
    QVERIFY(!child<QPushButton>(dialog.get(), "cancelButton")->isVisible());
    // What the window keeps for the overview: the packages that have a size.
    QMap<QString, qint64> told;
    for (const QList<QVariant> &signal : qAsConst(measured))
        told.insert(signal.at(0).toString(), signal.at(1).toLongLong());
    // The signal carries a path and a byte count. The unreadable and the missing package send
    // none, so whoever collects these has no entry for them instead of a misleading 0.
    QCOMPARE(told, (QMap<QString, qint64>{{"ndk;25.1.8937393", 8000},
                                          {"ndk;26.1.10909125", 3711},
                                          {"platforms;android-34", 1234},
                                          {"system-images;android-34;google_apis;x86_64", 400}}));
#endif
}

void TestDiskUsage::sortsByEachColumn()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("build-tools/9.0.0/a"), 3000);
    writeFile(dir.filePath("build-tools/10.0.0/a"), 400);
    writeFile(dir.filePath("build-tools/36.1.0-rc1/a"), 1234);
    writeFile(dir.filePath("platforms/android-9/a"), 8000);
    const auto dialog
        = measuredDialog(dir.path(), {installed("build-tools;10.0.0", "10.0.0"),
                                      installed("build-tools;36.1.0-rc1", "36.1.0 rc1"),
                                      installed("build-tools;9.0.0", "9.0.0"),
                                      installed("platforms;android-9", "2")});
    auto *table = child<QTreeView>(dialog.get(), "usageTable");
    // Reads one column back from the joined rows, so the order checked is the one shown. It runs
    // anew at each call and thus sees the sorting set just before.
    const auto column = [table](int which) {
        QStringList cells;
        const QStringList rows = sectionRows(table, DiskUsageModel::PackageSection);
        for (const QString &row : rows)
            cells << row.split(QStringLiteral(" | ")).at(which);
        return cells;
    };
    QCOMPARE(table->header()->sortIndicatorSection(), int(DiskUsageModel::SizeColumn));
    QCOMPARE(table->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(column(2),
             (QStringList{sizeText(8000), sizeText(3000), sizeText(1234), sizeText(400)}));
    QCOMPARE(sizeToolTipOf(table, "platforms;android-9"), bytesToolTip(8000));
    // By the byte count, not by the text ("1.2 kB" before "400 bytes").
    table->sortByColumn(DiskUsageModel::SizeColumn, Qt::AscendingOrder);
    QCOMPARE(column(2),
             (QStringList{sizeText(400), sizeText(1234), sizeText(3000), sizeText(8000)}));
    table->sortByColumn(DiskUsageModel::PathColumn, Qt::AscendingOrder);
    // Versions inside the paths are compared by number: as text, "build-tools;10.0.0" would come
    // before "build-tools;9.0.0".
    QCOMPARE(column(0), (QStringList{"build-tools;9.0.0", "build-tools;10.0.0",
                                     "build-tools;36.1.0-rc1", "platforms;android-9"}));
    table->sortByColumn(DiskUsageModel::VersionColumn, Qt::DescendingOrder);
    // The same holds for the version column. As text and descending, "9.0.0" would be at the top
    // and "2" would come before "10.0.0".
    QCOMPARE(column(1), (QStringList{"36.1.0 rc1", "10.0.0", "9.0.0", "2"}));
    // The packages stay above the folders no package owns, in either order.
    writeFile(dir.filePath("temp/x"), 1);
    // A second dialog is needed because the first took its measure before temp existed. If the
    // headings were sorted like the rows below them, they would change places in one of the two
    // orders.
    const auto second = measuredDialog(dir.path(), {installed("build-tools;9.0.0", "9.0.0")});
    auto *secondTable = child<QTreeView>(second.get(), "usageTable");
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        secondTable->sortByColumn(DiskUsageModel::SizeColumn, order);
        QCOMPARE(secondTable->model()->index(0, 0).data().toString(), "Installed packages");
        QCOMPARE(secondTable->model()->index(1, 0).data().toString(), "Not part of any package");
    }
}

void TestDiskUsage::openFolder()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("emulator/emulator"), 10);
    writeFile(dir.filePath("temp/x"), 1);
    const auto dialog = measuredDialog(
        dir.path(), {installed("emulator", "35.1.2"), installed("tools", "26.1.1")});
    UrlCatcher catcher;
    // While the handler is set, opening a file URL calls the catcher's "open" instead of starting
    // a file manager. The guard is declared after the catcher, so the handler is taken out before
    // the catcher is destroyed.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    const auto restore = qScopeGuard([] { QDesktopServices::unsetUrlHandler("file"); });

    auto *table = child<QTreeView>(dialog.get(), "usageTable");
    auto *button = child<QPushButton>(dialog.get(), "openFolderButton");
    const QString root = QDir::cleanPath(dir.path());
    button->click(); // nothing selected: the SDK folder
    table->setCurrentIndex(rowOf(table, "temp"));
    button->click();
    table->setCurrentIndex(rowOf(table, "emulator"));
    button->click();
    table->setCurrentIndex(rowOf(table, "tools")); // missing: the SDK folder again
    button->click();
    // The button falls back to the SDK folder when there is nothing to open, either because no row
    // is chosen or because the package's folder does not exist. The list also proves that each
    // click opened exactly one folder.
    QCOMPARE(catcher.opened,
             (QList<QUrl>{QUrl::fromLocalFile(root), QUrl::fromLocalFile(root + "/temp"),
                          QUrl::fromLocalFile(root + "/emulator"), QUrl::fromLocalFile(root)}));
}

namespace {

// The five packages whose line starts with 1 appear as installed in the tests below;
// platforms;android-34, whose line starts with 0, does not. Build tools and NDK each have an older
// version, so there is one to be marked in each of two families.
const QString windowCatalogue
    = QStringLiteral("1\t0\t0\tbuild-tools;30.0.3\t30.0.3\tAndroid SDK Build-Tools 30.0.3\n"
                     "1\t0\t0\tbuild-tools;34.0.0\t34.0.0\tAndroid SDK Build-Tools 34\n"
                     "1\t0\t0\tndk;25.1.8937393\t25.1.8937393\tNDK (Side by side) 25.1.8937393\n"
                     "1\t0\t0\tndk;26.3.11579264\t26.3.11579264\tNDK (Side by side) 26.3.11579264\n"
                     "1\t0\t0\tplatform-tools\t35.0.2\tAndroid SDK Platform-Tools\n"
                     "0\t0\t0\tplatforms;android-34\t3\tAndroid SDK Platform 34\n");

// The stand-in SDK with the catalogue above and its installed packages' folders.
void fillWindowSdk(FakeSdk *sdk)
{
    // The older versions take 1000 and 3000 bytes, together the 4000 that a removal frees. The two
    // build tools make 1000 + 1100 = 2100, the amount known when a scan is stopped after two
    // packages.
    sdk->setCatalogue(windowCatalogue);
    writeFile(sdk->root() + "/build-tools/30.0.3/aapt", 1000);
    writeFile(sdk->root() + "/build-tools/34.0.0/aapt", 1100);
    writeFile(sdk->root() + "/ndk/25.1.8937393/ndk-build", 3000);
    writeFile(sdk->root() + "/ndk/26.3.11579264/ndk-build", 3100);
    writeFile(sdk->root() + "/platform-tools/adb", 100);
}

// Collects the check state of each item that stands for a package; items without a path, such as
// groups, are passed over. Comparing the whole map also shows a mark that changed where it should
// not have.
QMap<QString, int> checkStates(QTreeWidget *tree)
{
    QMap<QString, int> states;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (!(*it)->data(0, PackagePathRole).toString().isEmpty())
            states.insert((*it)->data(0, PackagePathRole).toString(),
                          (*it)->data(0, Qt::CheckStateRole).toInt());
    return states;
}

} // namespace

void TestDiskUsage::cancelKeepsWhatWasMeasured()
{
    FakeSdk sdk;
    fillWindowSdk(&sdk);
    // Made before the window, so that the window and its dialog end first.
    ScanGate gate(2); // two packages, then it waits
    const auto window = WindowDriver::open(QFile::encodeName(sdk.root()));
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), QStringLiteral("Scan complete."),
                              runTimeout);
    WindowDriver::trigger(*window, "actionDisk_usage");
    auto *dialog = window->findChild<DiskUsageDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    auto *table = child<QTreeView>(dialog, "usageTable");
    auto *cancel = child<QPushButton>(dialog, "cancelButton");
    auto *progress = child<QProgressBar>(dialog, "measureProgress");

    // In the order of the listing: the two build-tools are measured, then it is held.
    QTRY_COMPARE_WITH_TIMEOUT(gate.count(), 3, runTimeout);
    // The gate's count changes in the scan itself, while the progress reaches the dialog through
    // its event loop. So this has to be waited for as well.
    QTRY_COMPARE(progress->value(), 2);
    QVERIFY(progress->isVisible());
    // Five packages, and the stand-in's state and tool folders, which no package owns.
    QCOMPARE(progress->maximum(), 5 + 2);
    QVERIFY(dialog->isMeasuring());
    QVERIFY(cancel->isEnabled());
    QVERIFY(cancel->isVisible());
    QVERIFY(child<QLabel>(dialog, "totalLabel")
                ->text()
                .startsWith("Installed packages measured so far: "));

    // The window and the dialog answer while the scan is held.
    cancel->click();
    // Checked right after the click, without turning the event loop: the dialog leaves its
    // measuring state at once and does not wait for the scan, whose end is awaited further down.
    QVERIFY(!dialog->isMeasuring());
    QVERIFY(!cancel->isVisible());
    QVERIFY(!progress->isVisible());
    // What was measured before the cancel keeps its size, and the rest says so instead of showing
    // 0. Rows without a size follow those that have one.
    QCOMPARE(sectionRows(table, DiskUsageModel::PackageSection),
             (QStringList{"build-tools;34.0.0 | 34.0.0 | " + sizeText(1100),
                          "build-tools;30.0.3 | 30.0.3 | " + sizeText(1000),
                          "ndk;25.1.8937393 | 25.1.8937393 | not measured",
                          "ndk;26.3.11579264 | 26.3.11579264 | not measured",
                          "platform-tools | 35.0.2 | not measured"}));
    auto *scan = dialog->findChild<DiskUsageScan *>();
    QTRY_VERIFY_WITH_TIMEOUT(!scan->isRunning(), runTimeout);
    // Cancel stopped the work: nothing after the folder it was held at was measured.
    QCOMPARE(gate.count(), 3);
    QCOMPARE(sectionRows(table, DiskUsageModel::PackageSection).mid(2),
             (QStringList{"ndk;25.1.8937393 | 25.1.8937393 | not measured",
                          "ndk;26.3.11579264 | 26.3.11579264 | not measured",
                          "platform-tools | 35.0.2 | not measured"}));
    // Takes the text up to the second full stop. The first is the decimal point in the size, the
    // second ends the sentence; what follows, the free space, differs from machine to machine.
    QCOMPARE(child<QLabel>(dialog, "totalLabel")->text().section(QLatin1Char('.'), 0, 1),
             "Installed packages: at least " + sizeText(2100)
                 + " (not every package could be "
                   "measured)");

    // What was measured shows in the overview of a removal; what was not, does not.
    child<QPushButton>(dialog, "selectOlderButton")->click();
    // Here the first full stop is the one after "2 packages", and the second ends the sentence
    // with the amount. Both older versions are marked, but just the 1000 bytes of the build tools
    // are known, and the wording has to admit that.
    QCOMPARE(child<QLabel>(dialog, "markedLabel")->text().section(QLatin1Char('.'), 0, 1),
             "Marked for removal: 2 packages. Removing those of them that were measured frees "
             "up to "
                 + sizeText(1000));
    dialog->reject();
    QTRY_VERIFY(!window->findChild<DiskUsageDialog *>());
    WindowDriver::trigger(*window, "actionApply_changes");
    auto *wizard = window->findChild<ApplyChangesWizard *>();
    QVERIFY(wizard);
    QStringList lines;
    auto *list = wizard->findChild<QListWidget *>(QStringLiteral("listWidget"));
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    // The window keeps the sizes after the dialog is gone. The NDK was not measured, so its line
    // has no size in brackets.
    QCOMPARE(lines, (QStringList{"Uninstall 'Android SDK Build-Tools 30.0.3' v30.0.3 ("
                                     + sizeText(1000) + ")",
                                 "Uninstall 'NDK (Side by side) 25.1.8937393' v25.1.8937393"}));
    wizard->reject();
}

void TestDiskUsage::closingStopsTheMeasuring()
{
    FakeSdk sdk;
    fillWindowSdk(&sdk);
    // Nothing is let through: the scan is held before its first folder, so closing meets it at
    // work and with no result yet.
    ScanGate gate(0);
    const auto window = WindowDriver::open(QFile::encodeName(sdk.root()));
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), QStringLiteral("Scan complete."),
                              runTimeout);
    WindowDriver::trigger(*window, "actionDisk_usage");
    // The dialog deletes itself after being closed. The guarded pointer turns null then, which is
    // what the test waits for; a plain pointer would dangle.
    QPointer<DiskUsageDialog> dialog = window->findChild<DiskUsageDialog *>();
    QVERIFY(dialog);
    QTRY_COMPARE_WITH_TIMEOUT(gate.count(), 1, runTimeout);
    dialog->close();
    QTRY_VERIFY(!dialog);
    // The dialog's end waited for the scan, which measured nothing more.
    QCOMPARE(gate.count(), 1);
    // Nothing was measured, so the overview is as without the dialog.
    WindowDriver::packageItem(WindowDriver::tree(*window), "ndk;25.1.8937393")
        ->setCheckState(0, Qt::Unchecked);
    WindowDriver::trigger(*window, "actionApply_changes");
    auto *wizard = window->findChild<ApplyChangesWizard *>();
    QVERIFY(wizard);
    QCOMPARE(wizard->findChild<QListWidget *>(QStringLiteral("listWidget"))->item(0)->text(),
             "Uninstall 'NDK (Side by side) 25.1.8937393' v25.1.8937393");
    wizard->reject();
}

void TestDiskUsage::selectOlderVersionsInTheWindow()
{
    FakeSdk sdk;
    fillWindowSdk(&sdk);
    const auto window = WindowDriver::open(QFile::encodeName(sdk.root()));
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), QStringLiteral("Scan complete."),
                              runTimeout);
    QTreeWidget *tree = WindowDriver::tree(*window);
    // Taken before the dialog opens, so that the expected states differ from it in the two older
    // versions and in nothing else.
    const QMap<QString, int> before = checkStates(tree);
    WindowDriver::trigger(*window, "actionDisk_usage");
    auto *dialog = window->findChild<DiskUsageDialog *>();
    QVERIFY(dialog);
    auto *scan = dialog->findChild<DiskUsageScan *>();
    QTRY_VERIFY_WITH_TIMEOUT(!scan->isRunning(), runTimeout);
    auto *marked = child<QLabel>(dialog, "markedLabel");
    QCOMPARE(marked->text(), "No package is marked for removal.");

    child<QPushButton>(dialog, "selectOlderButton")->click();
    QMap<QString, int> expected = before;
    expected["build-tools;30.0.3"] = Qt::Unchecked;
    expected["ndk;25.1.8937393"] = Qt::Unchecked;
    QCOMPARE(checkStates(tree), expected);
    // 1000 + 3000 = 4000 bytes, both sizes known, so the text speaks of the marked packages
    // without the restriction it makes after a cancelled scan.
    QCOMPARE(marked->text(),
             "Marked for removal: 2 packages. Removing the marked packages frees up to "
                 + sizeText(4000)
                 + ". Nothing is removed until you apply the changes (Packages > Apply "
                   "changes...).");
    QCOMPARE(child<QLabel>(dialog, "selectionLabel")->text(),
             "Marked for removal: build-tools;30.0.3, ndk;25.1.8937393.");
    // Nothing was removed: the folders and the tool's records are as they were.
    QVERIFY(QFileInfo::exists(sdk.root() + "/ndk/25.1.8937393/ndk-build"));
    QVERIFY(sdk.isInstalled("ndk;25.1.8937393", "25.1.8937393"));
    // The one run of the tool is the listing at the start. Marking must not start another: changes
    // are carried out through the wizard alone.
    QCOMPARE(sdk.runCount(), 1);
    dialog->accept();

    WindowDriver::trigger(*window, "actionApply_changes");
    auto *wizard = window->findChild<ApplyChangesWizard *>();
    QVERIFY(wizard);
    auto *list = wizard->findChild<QListWidget *>(QStringLiteral("listWidget"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(),
             "Uninstall 'Android SDK Build-Tools 30.0.3' v30.0.3 (" + sizeText(1000) + ")");
    QCOMPARE(list->item(1)->text(),
             "Uninstall 'NDK (Side by side) 25.1.8937393' v25.1.8937393 (" + sizeText(3000) + ")");
    wizard->reject();
}

void TestDiskUsage::sparedPackagesAreSaid()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("ndk/25.1.8937393/a"), 10);
    writeFile(dir.filePath("ndk/26.3.11579264/a"), 10);
    writeFile(dir.filePath("ndk/27.0.12077973/a"), 10);
    writeFile(dir.filePath("cmdline-tools/9.0/a"), 10);
    writeFile(dir.filePath("cmdline-tools/11.0/a"), 10);
    const PackageList packages{installed("cmdline-tools;11.0", "11.0"),
                               installed("cmdline-tools;9.0", "9.0"),
                               installed("ndk;25.1.8937393", "25.1.8937393"),
                               installed("ndk;26.3.11579264", "26.3.11579264"),
                               installed("ndk;27.0.12077973", "27.0.12077973")};
    const auto dialog = measuredDialog(dir.path(), packages);
    dialog->setToolPackage("cmdline-tools;9.0");
    // platforms;android-34 is not installed and has no older version to be spared, so the text
    // below does not mention it. The reason is used as the end of the sentence "since ...".
    dialog->setSparedPackages({"ndk;25.1.8937393", "platforms;android-34"}, "a project needs it");
    child<QPushButton>(dialog.get(), "selectOlderButton")->click();
    // Of the NDKs 27.0 is the newest, 25.1 is needed, and 26.3 remains to be marked.
    // cmdline-tools;9.0 is the older of its two and is kept for the tool, so nothing of that
    // family is marked.
    QCOMPARE(child<QLabel>(dialog.get(), "selectionLabel")->text(),
             "Marked for removal: ndk;26.3.11579264.\n"
             "Not marked: cmdline-tools;9.0, since it holds the tool that tamberly runs.\n"
             "Not marked: ndk;25.1.8937393, since a project needs it.");
    // Without a tree nothing is marked, and nothing claims to be.
    QCOMPARE(child<QLabel>(dialog.get(), "markedLabel")->text(), QString());
}

// The NDK the project last read with "Needed by a project..." asks for is an older version,
// and stays.
void TestDiskUsage::olderVersionsSpareWhatTheProjectNeeds()
{
    FakeSdk sdk;
    fillWindowSdk(&sdk);
    QTemporaryDir project;
    QFile build(project.filePath(QStringLiteral("build.gradle")));
    QVERIFY(build.open(QIODevice::WriteOnly));
    build.write("android {\n    ndkVersion '25.1.8937393'\n}\n");
    build.close();
    const auto window = WindowDriver::open(QFile::encodeName(sdk.root()));
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), QStringLiteral("Scan complete."),
                              runTimeout);
    // The answer takes the place of the folder dialog, which would otherwise wait for a user. It
    // has to be set before the action that asks for the folder.
    window->findChild<FileChooser *>(QStringLiteral("fileChooser"))
        ->setAnswer([&project](FileChooser::Purpose, const QString &) { return project.path(); });
    WindowDriver::trigger(*window, "actionProject_needs");
    auto *needs = window->findChild<ProjectNeedsDialog *>();
    QVERIFY(needs);
    // The dialog is closed before the disk usage is opened: the window itself has to remember what
    // the project needs.
    needs->reject();
    QTRY_VERIFY(!window->findChild<ProjectNeedsDialog *>());

    QTreeWidget *tree = WindowDriver::tree(*window);
    const QMap<QString, int> before = checkStates(tree);
    WindowDriver::trigger(*window, "actionDisk_usage");
    auto *dialog = window->findChild<DiskUsageDialog *>();
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->findChild<DiskUsageScan *>()->isRunning(), runTimeout);
    child<QPushButton>(dialog, "selectOlderButton")->click();
    QMap<QString, int> expected = before;
    // The build tools are not named by the project, so their older version is marked as usual. The
    // NDK is missing from the expected changes, although 25.1 is older than the installed 26.3.
    expected["build-tools;30.0.3"] = Qt::Unchecked;
    QCOMPARE(checkStates(tree), expected);
    const QString said = child<QLabel>(dialog, "selectionLabel")->text();
    // The reason names the project's folder, so the user can see which project holds the package
    // back.
    QVERIFY2(said.contains(QStringLiteral("Not marked: ndk;25.1.8937393, since the project in ")
                           + QDir::toNativeSeparators(project.path()) + QStringLiteral(" needs it.")),
             qPrintable(said));
    dialog->reject();
}

// Provides main() with an application object, which the widgets here need. The generated file
// included after it holds the meta-object code for the test class; a class with Q_OBJECT that is
// declared in a .cpp file needs it there.
QTEST_MAIN(TestDiskUsage)
#include "tst_diskusage.moc"
