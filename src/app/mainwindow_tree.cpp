// The tree rebuild: one item per package under group items shared by their path prefixes.
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/windowsettings.h"
#include "listing/packagelisting.h"
#include "tree/packagebrowser.h"
#include "tree/packagetreebuilder.h"

#include <QLabel>

#include <utility>

void MainWindow::finishScan(const QByteArray &output)
{
    // The items go before the list is replaced, since they hold indexes into the old one.
    ui->packageTree->clear();
    packages = parsePackageListing(output);
    treeBuilder->build(packages);
    treeFolder = sdkRoot;
    treeChannel = channel;

    QString status = tr("Scan complete.");
    if (treeBuilder->levelsJoined())
        status
            += QLatin1Char(' ')
               + tr("Package paths of more than %1 levels show their deeper levels as one group.")
                     .arg(PackageTreeBuilder::maxGroupLevels);
    // Replaces the text, so it must come before scanEnded appends its notes.
    statusLabel->setText(status);
    windowSettings->fitColumns();
    browser->treeRebuilt();
    setUiState(Ready);
    // Comes last, as the dialog needs the new tree and packages. The exchange empties the folder
    // first, so a later rescan does not open the dialog again.
    if (!projectWhenListed.isEmpty())
        showProjectNeeds(std::exchange(projectWhenListed, QString()));
}
