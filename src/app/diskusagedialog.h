#pragma once

#include "disk/foldersize.h"
#include "listing/packageinfo.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <memory>

class DiskUsageModel;
class DiskUsageScan;
class DiskUsageSortModel;
class QTreeWidget;

namespace Ui {
class DiskUsageDialog;
}

// What the installed packages take on disk, and the SDK's folders that no package owns,
// measured while the dialog is open; "Select older versions" marks packages for removal in the
// tree, which the user then applies as any other change. Nothing here deletes anything.
class DiskUsageDialog : public QDialog
{
    Q_OBJECT

public:
    // packages: the window's records, whose indices the tree's items hold; tree: where
    // older versions are marked.
    DiskUsageDialog(const QString &sdkRoot, const PackageList &packages, QTreeWidget *tree,
                    QWidget *parent = nullptr);
    ~DiskUsageDialog() override;

    // The package that holds the tool that listed the packages: never marked.
    void setToolPackage(const QString &path);
    // Packages never marked, and why, as the dialog says it ("a project needs it").
    void setSparedPackages(const QStringList &paths, const QString &why);

    bool isMeasuring() const;

signals:
    // A package's folder was measured.
    void packageMeasured(const QString &path, qint64 bytes);

public slots:
    void done(int result) override;

private:
    void cancelMeasuring();
    void measuringEnded();
    void packageDone(int row, const FolderSize &size, qint64 addedToTotal);
    void strayDone(int row, const FolderSize &size);
    void stepDone();
    void selectOlderVersions();
    void openFolder();
    void readStorage();
    void showTotal();
    void showMarked();

    const std::unique_ptr<Ui::DiskUsageDialog> ui;
    const QString sdkRoot;
    const PackageList packages;
    QPointer<QTreeWidget> tree;
    // The installed packages' indices in packages, in the order of the model's rows.
    QVector<int> installed;
    QHash<QString, QString> spared;
    DiskUsageModel *model;
    DiskUsageSortModel *sorted;
    DiskUsageScan *scan;
    qint64 total = 0;
    int steps = 0;
    int stepsDone = 0;
    bool totalComplete = true;
    // The file system that holds the SDK: its free bytes (-1 when unknown), read-only.
    qint64 freeBytes = -1;
    bool readOnly = false;
};
