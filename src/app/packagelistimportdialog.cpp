/*
 * Compares the paths of a read package list with the tree and sorts them into packages to tick,
 * installed ones and ones the listing lacks. The constructor only previews: the tree's ticks
 * change in accept, so leaving the dialog any other way keeps them. The preview of removals is
 * rebuilt at each toggle of the check box, from the same paths that accept later spares. The
 * dialog keeps a pointer to the tree and a reference to the packages, so both must outlive it.
 */
#include "app/packagelistimportdialog.h"
#include "ui_packagelistimportdialog.h"

#include "tree/packageticker.h"
#include "widgets/plaintext.h"

#include <QDir>
#include <QPushButton>
#include <QSet>
#include <QTreeWidgetItem>

namespace {

void addEntry(QListWidget *list, const QString &text)
{
    // Passing the list to the constructor appends the item and makes the list its owner.
    auto *item = new QListWidgetItem(PlainText::withVisibleControls(text), list);
    item->setToolTip(PlainText::toolTip(text));
}

// The version, unless the path already ends in it, as ndk;27.0.12077973 does.
QString withVersion(const QString &path, const QString &version)
{
    // The semicolon is part of the comparison, so only a whole last segment counts: x;134 does not
    // end in version 34 and is shown as "x;134 34".
    if (path.endsWith(QLatin1Char(';') + version))
        return path;
    return QStringLiteral("%1 %2").arg(path, version);
}

} // namespace

PackageListImportDialog::PackageListImportDialog(const PackageListReading &reading,
                                                 const QString &fileName, QTreeWidget *tree,
                                                 const PackageList &packages, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::PackageListImportDialog>())
    , tree(tree)
    , packages(packages)
    , paths(reading.paths)
{
    ui->setupUi(this);
    // Done before counting and sorting, so a path named twice counts and shows once: a, b, a makes
    // 2 packages.
    paths.removeDuplicates();
    const QString file = QDir::toNativeSeparators(fileName);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &PackageListImportDialog::accept);
    connect(ui->removeOthers, &QCheckBox::toggled, this, &PackageListImportDialog::showRemovals);

    if (!reading.error.isEmpty()) {
        ui->fileLabel->setText(
            PlainText::withVisibleControls(tr("%1 was not read: %2").arg(file, reading.error)));
        // A list that failed to read names nothing, so with removals on every installed package
        // would count as one to remove. Hence both OK and the check box are disabled.
        ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
        ui->removeOthers->setEnabled(false);
        paths.clear();
    } else {
        ui->fileLabel->setText(PlainText::withVisibleControls(
            paths.size() == 1
                ? tr("%1 names 1 package.").arg(file)
                : tr("%1 names %2 packages.").arg(file, QString::number(paths.size()))));
    }
    ui->warningsLabel->setText(
        PlainText::withVisibleControls(reading.warnings.join(QLatin1Char('\n'))));
    ui->warningsLabel->setVisible(!reading.warnings.isEmpty());

    const PackageTicker ticker(tree, packages);
    for (const QString &path : qAsConst(paths)) {
        // The first match decides. An installed package whose box was cleared is marked as ticked
        // again, since OK takes back its pending removal.
        if (!ticker.isListed(path))
            addEntry(ui->missingList, path);
        else if (ticker.isInstalled(path) && ticker.isTicked(path))
            addEntry(ui->installedList, path);
        else if (ticker.isInstalled(path))
            addEntry(ui->installedList, tr("%1 (ticked again)").arg(path));
        else
            addEntry(ui->tickList, withVersion(path, ticker.versionToTick(path)));
    }
    showRemovals();
}

PackageListImportDialog::~PackageListImportDialog() = default;

void PackageListImportDialog::showRemovals()
{
    // Emptied first, as each toggle fills it anew and switching the box off must leave nothing
    // behind.
    ui->removalList->clear();
    const bool removing = ui->removeOthers->isChecked();
    ui->removalCaption->setEnabled(removing);
    ui->removalList->setEnabled(removing);
    if (!removing)
        return;
    // With a, b and c installed and a list naming a and d, this shows b and c.
    const QSet<QString> named(paths.cbegin(), paths.cend());
    const QStringList installed = PackageTicker(tree, packages).installedPaths();
    for (const QString &path : installed)
        if (!named.contains(path))
            addEntry(ui->removalList, path);
}

void PackageListImportDialog::accept()
{
    PackageTicker ticker(tree, packages);
    for (const QString &path : qAsConst(paths))
        ticker.tick(path);
    // Spares the same paths as showRemovals, so what is unticked matches the preview.
    if (ui->removeOthers->isChecked())
        ticker.untickInstalledExcept(QSet<QString>(paths.cbegin(), paths.cend()));
    // The base class closes the dialog with the Accepted result; without the qualifier this would
    // call itself.
    QDialog::accept();
}
