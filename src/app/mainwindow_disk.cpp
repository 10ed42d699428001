// Disk use: the dialog that measures the packages' folders, and the sizes it leaves behind
// for the change overview.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/diskusagedialog.h"
#include "tool/toolplaces.h"

#include <QDir>

void MainWindow::on_actionDisk_usage_triggered()
{
    auto *dialog = new DiskUsageDialog(sdkRoot, packages, ui->packageTree, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setToolPackage(ToolPlaces::packageOf(sdkRoot, toolProgram));
    // What the project last read with "Needed by a project..." asks for stays.
    if (!lastProjectNeeds.isEmpty()) {
        QStringList spared;
        for (const PackageInfo &package : qAsConst(packages))
            if (package.installed && lastProjectNeeds.asksFor(package.path))
                spared << package.path;
        dialog->setSparedPackages(spared,
                                  tr("the project in %1 needs it")
                                      .arg(QDir::toNativeSeparators(lastProjectNeeds.folder())));
    }
    if (sizesRoot != sdkRoot) {
        packageSizes.clear();
        sizesRoot = sdkRoot;
    }
    connect(dialog, &DiskUsageDialog::packageMeasured, this,
            [this](const QString &path, qint64 bytes) { packageSizes.insert(path, bytes); });
    dialog->open();
}

QHash<QString, qint64> MainWindow::measuredSizes() const
{
    return sizesRoot == sdkRoot ? packageSizes : QHash<QString, qint64>();
}
