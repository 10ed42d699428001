// The change set: what the check boxes ask for that the last scan did not find.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "catalogue/packageitem.h"
#include "catalogue/packageroles.h"
#include "changes/applychangeswizard.h"

void MainWindow::on_actionApply_changes_triggered()
{
    PackageList uninstallList;
    PackageList installList;
    forEachPackageItem(nullptr, [this, &uninstallList, &installList](QTreeWidgetItem *item) {
        const int index = item->data(0, PackageIndexRole).toInt();
        const int state = item->data(0, Qt::CheckStateRole).toInt();
        const PackageInfo &package = packages.at(index);
        if (PackageItem::isUpdatable(package)) {
            // Partly checked keeps the installed version; checked installs the newer one
            // over it, which the tool does by the package's path.
            if (state == Qt::Unchecked)
                uninstallList.append(package);
            else if (state == Qt::Checked)
                installList.append(package);
        } else if (package.installed && state != Qt::Checked) {
            uninstallList.append(package);
        } else if (!package.installed && state == Qt::Checked) {
            installList.append(package);
        }
    });

    auto *wizard = new ApplyChangesWizard(sdkRoot, uninstallList, installList, this);
    wizard->setChannel(listedChannel);
    wizard->setToolProgram(toolProgram);
    wizard->setWindowModality(Qt::ApplicationModal);
    connect(wizard, &QDialog::finished, this, [this, wizard](int result) {
        // However the wizard was left, what the tool did must show in the tree.
        if (result == QDialog::Accepted || wizard->operationsRan())
            startScan();
        wizard->deleteLater();
    });
    wizard->show();
}
