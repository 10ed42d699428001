/*
 * Measures the folders of the installed packages, and folders no package owns, on a scan that runs
 * while the dialog is open, and shows each size as it arrives. The constructor makes one row per
 * installed package, and the scan reports back by row number to packageDone() and strayDone(),
 * which update the model, the totals and the progress bar. The model's rows, the folder list given
 * to the scan and the index list in installed must therefore keep the same order.
 * selectOlderVersions() unchecks items in the window's tree, and showMarked() counts pending
 * removals by reading that tree again.
 */
#include "app/diskusagedialog.h"
#include "ui_diskusagedialog.h"

#include "app/diskusagesortmodel.h"
#include "disk/datasize.h"
#include "disk/diskusagemodel.h"
#include "disk/diskusagescan.h"
#include "disk/olderversions.h"
#include "disk/packagefolders.h"
#include "tree/packageroles.h"
#include "tree/packagewalk.h"
#include "widgets/plaintext.h"
#include "widgets/plaintextdelegate.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeWidget>
#include <QUrl>

DiskUsageDialog::DiskUsageDialog(const QString &sdkRoot, const PackageList &packages,
                                 QTreeWidget *tree, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DiskUsageDialog>())
    , sdkRoot(QDir::cleanPath(QDir(sdkRoot).absolutePath()))
    , packages(packages)
    , tree(tree)
    , model(new DiskUsageModel(this))
    , sorted(new DiskUsageSortModel(this))
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Plain text keeps a path or a reason that looks like markup from being rendered as such.
    for (QLabel *label : {ui->totalLabel, ui->markedLabel, ui->selectionLabel})
        label->setTextFormat(Qt::PlainText);
    ui->selectionLabel->hide();

    // This sdkRoot is the parameter as it was passed; the cleaned, absolute member is written
    // this->sdkRoot. The canonical path has symbolic links resolved and is empty when the folder
    // does not exist.
    const QString canonicalRoot = QFileInfo(sdkRoot).canonicalFilePath();
    QVector<DiskUsageModel::Package> rows;
    QStringList folders;
    for (int i = 0; i < packages.size(); ++i) {
        const PackageInfo &package = packages.at(i);
        if (!package.installed)
            continue;
        // Maps a row back to its record: with records 0 and 2 of three installed, the list is {0,
        // 2} and row 1 stands for record 2.
        installed.append(i);
        const QString folder = PackageFolders::of(this->sdkRoot, canonicalRoot, package);
        rows.append({package.path, package.version, folder});
        folders.append(folder);
    }
    model->setPackages(rows);
    sorted->setSourceModel(model);
    ui->usageTable->setModel(sorted);
    // Paths may hold anything; they are shown as text.
    ui->usageTable->setItemDelegate(new PlainTextDelegate(ui->usageTable));
    QHeaderView *header = ui->usageTable->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(DiskUsageModel::PathColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(DiskUsageModel::VersionColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(DiskUsageModel::SizeColumn, QHeaderView::ResizeToContents);
    ui->usageTable->sortByColumn(DiskUsageModel::SizeColumn, Qt::DescendingOrder);
    ui->usageTable->expandAll();

    connect(ui->cancelButton, &QPushButton::clicked, this, &DiskUsageDialog::cancelMeasuring);
    connect(ui->selectOlderButton, &QPushButton::clicked, this,
            &DiskUsageDialog::selectOlderVersions);
    connect(ui->openFolderButton, &QPushButton::clicked, this, &DiskUsageDialog::openFolder);

    // The pointer has no value before this line, so nothing that calls isMeasuring() or
    // showTotal() may run earlier.
    scan = new DiskUsageScan(this->sdkRoot, folders, this);
    steps = rows.size();
    connect(scan, &DiskUsageScan::strayFoldersFound, this,
            [this](const QVector<QByteArray> &strays) {
                // Strays become known only while the scan runs, so the bar's maximum grows then:
                // 10 packages and 3 strays make 13 steps. The tree is expanded again because rows
                // added to a tree view start collapsed.
                model->setStrays(this->sdkRoot, strays);
                steps += strays.size();
                ui->measureProgress->setMaximum(steps);
                ui->usageTable->expandAll();
            });
    connect(scan, &DiskUsageScan::packageMeasured, this, &DiskUsageDialog::packageDone);
    connect(scan, &DiskUsageScan::strayMeasured, this, &DiskUsageDialog::strayDone);
    connect(scan, &DiskUsageScan::finished, this, &DiskUsageDialog::measuringEnded);
    ui->measureProgress->setRange(0, steps);
    readStorage();
    // Started after the connections are made, so that no result is missed. showTotal() comes later
    // still, since its wording depends on whether the scan is running.
    scan->start();
    showTotal();
    showMarked();
}

// The scan, a child, waits for its thread to end.
DiskUsageDialog::~DiskUsageDialog() = default;

void DiskUsageDialog::setToolPackage(const QString &path)
{
    // An empty path names no package and adds nothing.
    if (!path.isEmpty())
        spared.insert(path, tr("it holds the tool that tamberly runs"));
}

void DiskUsageDialog::setSparedPackages(const QStringList &paths, const QString &why)
{
    // A path that is spared already gets the new reason in place of the old one, so the last call
    // decides what the dialog says.
    for (const QString &path : paths)
        spared.insert(path, why);
}

bool DiskUsageDialog::isMeasuring() const
{
    // A cancelled scan counts as ended even while its thread is still finishing, so that the total
    // loses its "so far" wording at once.
    return scan->isRunning() && !scan->wasCancelled();
}

void DiskUsageDialog::done(int result)
{
    // QDialog's accept() and reject() both end here, so closing the dialog either way stops the
    // scan.
    scan->cancel();
    QDialog::done(result);
}

void DiskUsageDialog::cancelMeasuring()
{
    // Cancelling comes first, because measuringEnded() calls showTotal(), which must find
    // isMeasuring() false. Should the scan still report its end later, the same steps merely run
    // again.
    scan->cancel();
    model->stopWaiting();
    measuringEnded();
}

void DiskUsageDialog::measuringEnded()
{
    ui->measureProgress->hide();
    ui->cancelButton->setEnabled(false);
    ui->cancelButton->hide();
    model->stopWaiting();
    // Read again because the free space may have changed while the folders were measured.
    readStorage();
    showTotal();
}

void DiskUsageDialog::packageDone(int row, const FolderSize &size, qint64 addedToTotal)
{
    model->setPackageSize(row, size);
    // The total grows by what the scan says to add, which is passed apart from the folder's own
    // size. A missing folder leaves the total complete; any other state but Measured makes it a
    // lower bound for as long as the dialog lives.
    total += addedToTotal;
    if (size.state != FolderSize::Measured && size.state != FolderSize::Missing)
        totalComplete = false;
    if (size.isMeasured())
        emit packageMeasured(packages.at(installed.at(row)).path, size.bytes);
    // Called once the total is up to date, since it shows it. The marked line follows because this
    // package may be one of those marked for removal.
    stepDone();
    showMarked();
}

void DiskUsageDialog::strayDone(int row, const FolderSize &size)
{
    // A stray moves the progress bar but adds nothing to the total, which covers installed
    // packages only.
    model->setStraySize(row, size);
    stepDone();
}

void DiskUsageDialog::stepDone()
{
    ++stepsDone;
    ui->measureProgress->setValue(stepsDone);
    showTotal();
}

void DiskUsageDialog::readStorage()
{
    const QStorageInfo storage(sdkRoot);
    // -1 stands for unknown and makes showTotal() leave out both the free space and the read-only
    // note.
    freeBytes = storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
    readOnly = storage.isReadOnly();
}

void DiskUsageDialog::showTotal()
{
    // Counted from the model and not from stepsDone, which includes the strays. If 4 of 5 packages
    // have a result when measuring ends, the text says "at least"; with no packages installed, 0
    // equals 0 and the total is complete.
    int packagesDone = 0;
    for (int row = 0; row < model->packageCount(); ++row)
        if (model->packageSize(row).state != FolderSize::NotMeasured)
            ++packagesDone;
    const bool complete = totalComplete && packagesDone == model->packageCount();
    model->setPackagesTotal(total, complete);

    QString text;
    if (isMeasuring())
        text = tr("Installed packages measured so far: %1.").arg(DataSize::text(total));
    else if (complete)
        text = tr("Installed packages: %1 in all.").arg(DataSize::text(total));
    else
        text = tr("Installed packages: at least %1 (not every package could be measured).")
                   .arg(DataSize::text(total));
    QString toolTip = tr("%1 bytes in the installed packages").arg(QLocale().toString(total));
    if (freeBytes >= 0) {
        text += QLatin1Char(' ')
                + tr("Free space on the SDK's file system: %1.").arg(DataSize::text(freeBytes));
        toolTip += QLatin1Char('\n') + tr("%1 bytes free").arg(QLocale().toString(freeBytes));
        if (readOnly)
            text += QLatin1Char(' ')
                    + tr("The file system is read-only: the tool cannot remove packages from it.");
    }
    ui->totalLabel->setText(text);
    ui->totalLabel->setToolTip(toolTip);
}

void DiskUsageDialog::showMarked()
{
    // The guarded pointer is null when no tree was given or when the tree has been destroyed
    // since.
    if (!tree) {
        ui->markedLabel->clear();
        return;
    }
    const QHash<QString, qint64> sizes = model->measuredSizes();
    int marked = 0;
    int unmeasured = 0;
    qint64 bytes = 0;
    forEachPackageItem(tree, nullptr, [&](QTreeWidgetItem *item) {
        if (item->data(0, PendingChangeRole).toInt() != PendingRemoval)
            return;
        ++marked;
        // Sizes are looked up by path; a package without one is counted, not taken as zero bytes.
        // Three marked packages with sizes of 100, 50 and none give 150 bytes and the wording for
        // "those of them that were measured".
        const auto size = sizes.constFind(item->data(0, PackagePathRole).toString());
        if (size == sizes.cend())
            ++unmeasured;
        else
            bytes += size.value();
    });
    if (marked == 0) {
        ui->markedLabel->setText(tr("No package is marked for removal."));
        return;
    }
    const QString count = marked == 1 ? tr("1 package") : tr("%1 packages").arg(marked);
    const QString frees = unmeasured == 0
                              ? tr("Removing the marked packages frees up to %1.")
                              : tr("Removing those of them that were measured frees up to %1.");
    ui->markedLabel->setText(tr("Marked for removal: %1.").arg(count) + QLatin1Char(' ')
                             + frees.arg(DataSize::text(bytes)) + QLatin1Char(' ')
                             + tr("Nothing is removed until you apply the changes "
                                  "(Packages > Apply changes...)."));
}

void DiskUsageDialog::selectOlderVersions()
{
    const OlderVersions::Choice choice = OlderVersions::of(packages, spared);
    if (tree) {
        forEachPackageItem(tree, nullptr, [this, &choice](QTreeWidgetItem *item) {
            // A role that holds no number reads as 0, a valid index, so the path has to match as
            // well. The bound is tested before packages.at(), which must not be given an index
            // past the end.
            const int index = item->data(0, PackageIndexRole).toInt();
            // The tree is the one the records were listed into; a changed one is left alone.
            if (choice.marked.contains(index) && index < packages.size()
                && item->data(0, PackagePathRole).toString() == packages.at(index).path)
                item->setData(0, Qt::CheckStateRole, int(Qt::Unchecked));
        });
    }
    QStringList lines;
    if (choice.marked.isEmpty() && choice.spared.isEmpty())
        lines << tr("No older version is installed beside a newer one.");
    if (!choice.marked.isEmpty()) {
        QStringList paths;
        for (int index : choice.marked)
            paths << packages.at(index).path;
        lines << tr("Marked for removal: %1.").arg(paths.join(QStringLiteral(", ")));
    }
    for (const OlderVersions::Spared &kept : choice.spared)
        lines << tr("Not marked: %1, since %2.").arg(packages.at(kept.index).path, kept.why);
    ui->selectionLabel->setText(PlainText::withVisibleControls(lines.join(QLatin1Char('\n'))));
    ui->selectionLabel->show();
    showMarked();
}

void DiskUsageDialog::openFolder()
{
    // The SDK folder is opened when no row is selected, when the row has no folder, or when its
    // folder is gone by now.
    QString folder = sdkRoot;
    const QModelIndexList selected = ui->usageTable->selectionModel()->selectedRows();
    if (!selected.isEmpty()) {
        const QString chosen = selected.constFirst().data(DiskUsageModel::FolderRole).toString();
        if (!chosen.isEmpty() && QFileInfo(chosen).isDir())
            folder = chosen;
    }
    // fromLocalFile() takes the path literally, so a '#' or '%' in a folder name is not read as
    // URL syntax.
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
