/*
 * Turns the needs read from a project into table rows and, at the press of a button, into ticks in
 * the package tree. The constructor has addRows merge the needs by comparable name and look them
 * up through a PackageTicker, then counts the rows that can be ticked to choose the summary and
 * enable the button. The states are worked out once, as the dialog is built, and tickMissing
 * relies on them later. The tree and the package list are borrowed, not owned, so both must
 * outlive the dialog.
 */
#include "app/projectneedsdialog.h"
#include "ui_projectneedsdialog.h"

#include "tree/packageticker.h"
#include "widgets/plaintext.h"

#include <QDir>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>

namespace {

// The names a listing may give the package: platforms;android-36 may be listed as
// platforms;android-36.0 and the other way round.
QStringList listedNames(const QString &package)
{
    const QString comparable = ProjectNeeds::comparable(package);
    // The name as written comes first, so it is preferred when several spellings are listed and
    // none is installed.
    QStringList names{package};
    if (comparable != package)
        names << comparable;
    // Only a plain number matches: platforms;android-36 also gets platforms;android-36.0, while a
    // name with a further suffix gets no extra spelling.
    static const QRegularExpression platform(QStringLiteral("^platforms;android-[0-9]+$"));
    if (platform.match(comparable).hasMatch())
        names << comparable + QStringLiteral(".0");
    names.removeDuplicates();
    return names;
}

// Package and places come from the project's files, so they pass through PlainText; the state is
// the dialog's own text and goes in as it is.
QTreeWidgetItem *rowItem(const QString &package, const QString &places, const QString &state)
{
    auto *item = new QTreeWidgetItem(
        {PlainText::withVisibleControls(package), PlainText::withVisibleControls(places), state});
    item->setToolTip(0, PlainText::toolTip(package));
    item->setToolTip(1, PlainText::toolTip(places));
    return item;
}

} // namespace

ProjectNeedsDialog::ProjectNeedsDialog(const ProjectNeeds &needs, QTreeWidget *tree,
                                       const PackageList &packages, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ProjectNeedsDialog>())
    , tree(tree)
    , packages(packages)
{
    ui->setupUi(this);
    QPushButton *tick = ui->buttonBox->addButton(tr("Tick missing"), QDialogButtonBox::AcceptRole);
    tick->setObjectName(QStringLiteral("tickMissingButton"));
    tick->setDefault(true);
    connect(tick, &QPushButton::clicked, this, &ProjectNeedsDialog::tickMissing);

    const QString folder = QDir::toNativeSeparators(needs.folder());
    if (!needs.reading().error.isEmpty()) {
        ui->folderLabel->setText(PlainText::withVisibleControls(needs.reading().error));
        ui->needsTree->hide();
    } else {
        ui->folderLabel->setText(PlainText::withVisibleControls(
            tr("What the project in %1 asks of the SDK:").arg(folder)));
    }
    addRows(needs);

    int missing = 0;
    for (const Row &row : qAsConst(rows))
        missing += row.state == WillBeInstalled ? 1 : 0;
    tick->setEnabled(missing > 0);
    if (!needs.reading().error.isEmpty())
        ui->summaryLabel->clear();
    else if (missing > 0)
        ui->summaryLabel->setText(
            missing == 1 ? tr("Tick missing ticks 1 package for installation.")
                         : tr("Tick missing ticks %1 packages for installation.").arg(missing));
    else if (rows.isEmpty() && needs.reading().unreadable.isEmpty())
        ui->summaryLabel->setText(tr("The project's build files name no SDK package."));
    else if (rows.isEmpty())
        ui->summaryLabel->setText(tr("No package could be read from the project's files; the "
                                     "lines above say why."));
    else
        ui->summaryLabel->setText(tr("Nothing that the listing holds is missing."));
    // Long texts are elided, and shown whole in their tool tips.
    const int widest = fontMetrics().averageCharWidth() * 40;
    // With an average character 7 pixels wide the cap is 280: a column of 350 shrinks to 280, and
    // one of 120 stays. The state column is not capped.
    for (int column = 0; column < 2; ++column) {
        ui->needsTree->resizeColumnToContents(column);
        ui->needsTree->setColumnWidth(column, qMin(ui->needsTree->columnWidth(column), widest));
    }
}

ProjectNeedsDialog::~ProjectNeedsDialog() = default;

QString ProjectNeedsDialog::stateText(State state)
{
    switch (state) {
    case Installed:
        return tr("installed");
    case WillBeInstalled:
        return tr("will be installed");
    case NotListed:
        return tr("not in the listing");
    case Unreadable:
        return tr("unreadable");
    }
    return QString();
}

void ProjectNeedsDialog::addRows(const ProjectNeeds &needs)
{
    const PackageTicker ticker(tree, packages);
    // Maps a comparable name to its index in rows. Rows are only appended here, so an index stays
    // right where a pointer could dangle once the vector grows.
    QHash<QString, int> rowOf;
    QSet<QString> placesSeen;
    for (const ProjectNeed &need : needs.reading().needs) {
        const QString place = QStringLiteral("%1:%2").arg(need.file, QString::number(need.line));
        const QString comparable = ProjectNeeds::comparable(need.package);
        const auto known = rowOf.constFind(comparable);
        if (known != rowOf.constEnd()) {
            // The same package at the same file and line is noted once; another line adds a place
            // to the existing row.
            if (!placesSeen.contains(comparable + QLatin1Char('\n') + place)) {
                placesSeen.insert(comparable + QLatin1Char('\n') + place);
                rows[*known].places << place;
            }
            continue;
        }
        placesSeen.insert(comparable + QLatin1Char('\n') + place);
        rowOf.insert(comparable, rows.size());
        Row added{need.package, {place}, NotListed, QString()};
        const QStringList names = listedNames(need.package);
        // An installed spelling ends the search and overrides one that was merely listed before
        // it. Otherwise the first listed spelling stays: if platforms;android-36 is needed and
        // only platforms;android-36.0 is listed, the latter becomes listedPath. With no match the
        // row stays NotListed.
        for (const QString &name : names) {
            if (ticker.isInstalled(name)) {
                added.state = Installed;
                added.listedPath = name;
                break;
            }
            if (added.listedPath.isEmpty() && ticker.isListed(name)) {
                added.state = WillBeInstalled;
                added.listedPath = name;
            }
        }
        rows.append(added);
    }
    for (const Row &row : qAsConst(rows)) {
        QTreeWidgetItem *item
            = rowItem(row.package, row.places.join(QLatin1String(", ")), stateText(row.state));
        if (row.listedPath != row.package && !row.listedPath.isEmpty())
            item->setToolTip(2, PlainText::toolTip(tr("Listed as %1").arg(row.listedPath)));
        ui->needsTree->addTopLevelItem(item);
    }
    // "app/build.gradle:12: compileSdk computeSdk()": the place, then what is there.
    for (const QString &unreadable : needs.reading().unreadable) {
        // The first colon followed by a blank splits the text, so the colon before the line number
        // is passed over: in the example above split is 19, and the package column starts at 21. A
        // text without such a colon goes whole into the first column.
        const int split = unreadable.indexOf(QLatin1String(": "));
        ui->needsTree->addTopLevelItem(rowItem(split < 0 ? unreadable : unreadable.mid(split + 2),
                                               split < 0 ? QString() : unreadable.left(split),
                                               stateText(Unreadable)));
    }
}

void ProjectNeedsDialog::tickMissing()
{
    PackageTicker ticker(tree, packages);
    // The listing's path is ticked, not the name the project wrote, as the two can differ.
    for (const Row &row : qAsConst(rows))
        if (row.state == WillBeInstalled)
            ticker.tick(row.listedPath);
    accept();
}
