/*
 * Lists the SDK folder two levels deep, works out which of those folders no package owns, then
 * measures the package folders and after them the strays, all with one walker in a worker thread.
 * The constructor prepares what the thread reads. Each result goes back as a queued call, so
 * signals are emitted in the object's own thread, in the order of the work. cancel() reaches the
 * thread through an atomic flag, and the destructor sets it and waits.
 */
#include "disk/diskusagescan.h"

#include "disk/folderwalker.h"
#include "disk/packagefolders.h"
#include "disk/strayfolders.h"

#include <QDir>
#include <QThread>

namespace {

DiskUsageScan::FolderHook &folderHook()
{
    static DiskUsageScan::FolderHook hook;
    return hook;
}

} // namespace

DiskUsageScan::DiskUsageScan(const QString &sdkRoot, const QStringList &packageFolders,
                             QObject *parent)
    : QObject(parent)
    , sdkRoot(QDir::cleanPath(QDir(sdkRoot).absolutePath()))
    , packageFolders(packageFolders)
    , nested(packageFolders.size(), false)
{
    // Looks for another package folder that holds folder i and stops at the first. An empty folder
    // neither lies in another nor holds one. For /sdk/a, /sdk/a/b and /sdk/a again the flags
    // become false, true, true.
    for (int i = 0; i < packageFolders.size(); ++i) {
        for (int j = 0; j < packageFolders.size() && !nested.at(i); ++j) {
            if (i == j || packageFolders.at(i).isEmpty() || packageFolders.at(j).isEmpty())
                continue;
            // Of two packages in one folder, the first holds it.
            const bool same = packageFolders.at(i) == packageFolders.at(j);
            nested[i] = same ? j < i
                             : PackageFolders::isWithin(packageFolders.at(i), packageFolders.at(j));
        }
    }
}

DiskUsageScan::~DiskUsageScan()
{
    cancel();
    // run() reads members of this object, so the thread must end before they are destroyed. Calls
    // still queued by then are dropped with the QObject.
    if (thread)
        thread->wait();
}

void DiskUsageScan::setFolderHook(FolderHook hook)
{
    folderHook() = std::move(hook);
}

void DiskUsageScan::start()
{
    // The thread object is kept after its work ends, so a second call does nothing, even once the
    // scan has finished.
    if (thread)
        return;
    running = true;
    thread.reset(QThread::create([this] { run(); }));
    thread->start(QThread::LowPriority);
}

void DiskUsageScan::cancel()
{
    cancelled.store(true);
}

template<typename F>
void DiskUsageScan::post(F f)
{
    QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

// In the scan's thread: it touches nothing of this object but what the constructor set and
// the cancel flag, and hands every result over to the object's thread.
void DiskUsageScan::run()
{
    const QByteArray root = FolderWalker::nativePath(sdkRoot);
    QVector<QByteArray> owned;
    for (const QString &folder : packageFolders) {
        // The length test leaves out the SDK folder itself, which has no relative name. With
        // sdkRoot /sdk, the folder /sdk/ndk/26 becomes ndk/26, the form the candidates below have.
        if (PackageFolders::isWithin(folder, sdkRoot) && folder.size() > sdkRoot.size() + 1)
            owned.append(FolderWalker::nativePath(folder.mid(sdkRoot.size() + 1)));
    }
    QVector<QByteArray> candidates;
    const QVector<QByteArray> top = FolderWalker::subfolders(root);
    for (const QByteArray &name : top) {
        candidates.append(name);
        const QVector<QByteArray> below = FolderWalker::subfolders(root + '/' + name);
        for (const QByteArray &subfolder : below)
            candidates.append(name + '/' + subfolder);
    }
    const QVector<QByteArray> strays = StrayFolders::of(candidates, owned);
    post([this, strays] { emit strayFoldersFound(strays); });

    const FolderHook hook = folderHook();
    FolderWalker walker(cancelled);
    for (int i = 0; i < packageFolders.size() && !cancelled.load(); ++i) {
        if (hook)
            hook(cancelled);
        FolderSize size;
        // A package without a folder keeps this state and never reaches the walker.
        size.state = FolderSize::Missing;
        if (!packageFolders.at(i).isEmpty())
            size = walker.measure(FolderWalker::nativePath(packageFolders.at(i)));
        // A nested package still reports its own size but adds 0, as does a missing or cancelled
        // one. An unreadable one adds the part that could be read.
        const bool counts
            = !nested.at(i)
              && (size.state == FolderSize::Measured || size.state == FolderSize::Unreadable);
        const qint64 added = counts ? walker.newBytes() : 0;
        post([this, i, size, added] { emit packageMeasured(i, size, added); });
    }
    for (int i = 0; i < strays.size() && !cancelled.load(); ++i) {
        if (hook)
            hook(cancelled);
        const FolderSize size = walker.measure(root + '/' + strays.at(i));
        post([this, i, size] { emit strayMeasured(i, size); });
    }
    // Posted after a cancel too, and last, so finished() follows every result. Clearing running in
    // the queued call keeps the worker from writing it.
    post([this] {
        running = false;
        emit finished();
    });
}
