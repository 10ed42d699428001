#pragma once

#include "disk/foldersize.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

// Measures the installed packages' folders and then the SDK's folders that no package owns,
// in a thread of its own, and reports each as it is done. Cancelling stops the work soon; the
// scan ends with the object at the latest.
class DiskUsageScan : public QObject
{
    Q_OBJECT

public:
    // packageFolders: each installed package's folder, absolute (see PackageFolders), or empty
    // for a package whose path names none.
    DiskUsageScan(const QString &sdkRoot, const QStringList &packageFolders,
                  QObject *parent = nullptr);
    ~DiskUsageScan() override;

    void start();
    void cancel();
    bool isRunning() const { return running; }
    bool wasCancelled() const { return cancelled.load(); }

    // For tests: called in the scan's thread before each folder is measured, with the flag
    // that cancel() sets; it may hold the scan there, so that a test sees it at work.
    using FolderHook = std::function<void(const std::atomic<bool> &cancelled)>;
    static void setFolderHook(FolderHook hook);

signals:
    // The folders no package owns, relative to the SDK folder, as the file system names them;
    // told before any folder is measured.
    void strayFoldersFound(const QVector<QByteArray> &folders);
    // addedToTotal: what the package adds to the packages' total, in which a file that several
    // packages hold (a hard link, a package folder inside another) counts once.
    void packageMeasured(int index, const FolderSize &size, qint64 addedToTotal);
    void strayMeasured(int index, const FolderSize &size);
    void finished();

private:
    void run();
    // Hands f to this object's thread.
    template<typename F>
    void post(F f);

    const QString sdkRoot;
    const QStringList packageFolders;
    // Per package: its folder lies in another package's folder, whose size holds it.
    QVector<bool> nested;
    std::atomic<bool> cancelled{false};
    bool running = false;
    std::unique_ptr<QThread> thread;
};
