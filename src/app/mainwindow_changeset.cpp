// The change set: what the check boxes ask for that the last scan did not find.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/tooloptionssettings.h"
#include "changes/applychangeswizard.h"
#include "changes/changeset.h"
#include "tree/packageroles.h"

void MainWindow::on_actionApply_changes_triggered()
{
    QVector<ChangeSet::Choice> choices;
    forEachPackageItem(nullptr, [&choices](QTreeWidgetItem *item) {
        choices.append({item->data(0, PackageIndexRole).toInt(),
                        Qt::CheckState(item->data(0, Qt::CheckStateRole).toInt())});
    });
    const ChangeSet changes = ChangeSet::of(packages, choices);

    auto *wizard
        = new ApplyChangesWizard(sdkRoot, changes.uninstallList(), changes.installList(), this);
    wizard->setChannel(listedChannel);
    wizard->setToolProgram(toolProgram);
    wizard->setToolOptions(toolOptions->options());
    wizard->setRemovalSizes(measuredSizes());
    wizard->setWindowModality(Qt::ApplicationModal);
    connect(wizard, &QDialog::finished, this, [this, wizard, changes](int result) {
        // However the wizard was left, what the tool did must show in the tree.
        if (result == QDialog::Accepted || wizard->operationsRan()) {
            // A package the run touched may have another size now.
            for (const PackageList &list : {changes.uninstallList(), changes.installList()})
                for (const PackageInfo &package : list)
                    packageSizes.remove(package.path);
            listAfterRun();
        }
        wizard->deleteLater();
    });
    wizard->show();
}
