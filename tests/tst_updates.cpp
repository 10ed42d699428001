// Installed packages with a newer release: one row each, with a third check state for
// "installed, not updated", the bulk commands, and an update carried out by the tool.
#include "app/mainwindow.h"
#include "tree/packageroles.h"
#include "changes/applychangeswizard.h"

#include "fakesdk.h"
#include "listingtext.h"
#include "modalanswerer.h"
#include "windowdriver.h"
#include "wizardsteps.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// The install location, "/sdk/" plus the path, is what marks a block as installed; an available
// package gets an empty one. The added newline keeps consecutive blocks apart.
QByteArray block(const QByteArray &path, const QByteArray &version, bool installed)
{
    return ListingText::block(path, "Package " + path, version,
                              installed ? "/sdk/" + path : QByteArray())
        + '\n';
}

// emulator 35.2.10 installed, 35.3.11 and 36.1.2 available; platform-tools installed with
// no update; build-tools;36.0.0 available. The section names 35.3.11 as the update.
QByteArray listing(bool withSection)
{
    // platform-tools appears on both sides with the same version, which must not count as an
    // update. Without the section, the update has to be worked out from the versions.
    return ListingText::listing(
        block("emulator", "35.2.10", true) + block("platform-tools", "35.0.2", true),
        block("build-tools;36.0.0", "36.0.0", false) + block("emulator", "35.3.11", false)
            + block("emulator", "36.1.2", false) + block("platform-tools", "35.0.2", false),
        withSection ? QByteArray("emulator\n    Installed Version: 35.2.10\n"
                                 "    Available Version: 35.3.11\n")
                    : QByteArray());
}

// Every package row as "path [version] state", states as 0, 1 (partly) and 2.
QStringList rows(QTreeWidget *tree)
{
    // An example is "emulator [35.2.10 -> 35.3.11] 1". Sorting makes the comparison independent of
    // the order of rows in the tree.
    QStringList shown;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QString path = (*it)->data(0, PackagePathRole).toString();
        if (!path.isEmpty())
            shown << QStringLiteral("%1 [%2] %3").arg(path, (*it)->text(1)).arg((*it)->checkState(0));
    }
    shown.sort();
    return shown;
}

// The path alone is not enough, since emulator can have a second row for another release. The
// version is matched as a prefix: "35.2.10" finds "35.2.10 -> 35.3.11", whereas "35.3.11" does
// not. The result is null if no row fits.
QTreeWidgetItem *row(QTreeWidget *tree, const QString &path, const QString &version)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, PackagePathRole).toString() == path
            && (*it)->text(1).startsWith(version))
            return *it;
    return nullptr;
}

// A click on the item's check box, where the view draws it.
void clickCheckBox(QTreeWidget *tree, QTreeWidgetItem *item)
{
    // The style works out the position of the box from the row's rectangle and from what else the
    // row shows, so the option has to be filled in much as the view would do it. The window must
    // be on screen and the row visible, or the rectangle is of no use.
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.rect = tree->visualItemRect(item);
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay
        | QStyleOptionViewItem::HasDecoration;
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

QString summary(const MainWindow &window)
{
    return window.findChild<QLabel *>(QStringLiteral("summaryLabel"))->text();
}

} // namespace

// Tests of the rows and their check states load a fixed listing through listed(). The last three
// work on a FakeSdk instead, where a scan or an update is a real run of the tool.
class TestUpdates : public QObject
{
    Q_OBJECT

private slots:
    void oneRowPerPackage_data();
    void oneRowPerPackage();
    void clickGoesRound();
    void spaceGoesRound();
    void bulkCommands_data();
    void bulkCommands();
    void updateOnTheChannel_data();
    void updateOnTheChannel();
    void updateThroughTheWizard();
    void toolUpdatesItsOwnPackage();

private:
    std::unique_ptr<MainWindow> listed(bool withSection);
};

// Passes the text straight to finishScan, so the rows are there on return and callers need not
// wait for a scan.
std::unique_ptr<MainWindow> TestUpdates::listed(bool withSection)
{
    auto window = WindowDriver::open(QByteArray());
    window->finishScan(listing(withSection));
    return window;
}

void TestUpdates::oneRowPerPackage_data()
{
    QTest::addColumn<bool>("withSection");
    QTest::addColumn<QStringList>("expected");
    // 35.3.11 has no row of its own because it is the target of the installed row. 36.1.2 is newer
    // still but not the named update, so it stays a separate, unticked row.
    QTest::newRow("with an update") << true
                                    << QStringList{"build-tools;36.0.0 [36.0.0] 0",
                                                   "emulator [35.2.10 -> 35.3.11] 1",
                                                   "emulator [36.1.2] 0",
                                                   "platform-tools [35.0.2] 2"};
    // The newest later version listed is the update where no section names one.
    QTest::newRow("the update read from the versions") << false
                                                       << QStringList{"build-tools;36.0.0 [36.0.0] 0",
                                                                      "emulator [35.2.10 -> 36.1.2] 1",
                                                                      "emulator [35.3.11] 0",
                                                                      "platform-tools [35.0.2] 2"};
}

void TestUpdates::oneRowPerPackage()
{
    QFETCH(bool, withSection);
    QFETCH(QStringList, expected);
    const auto window = listed(withSection);
    QTreeWidget *tree = WindowDriver::tree(*window);
    QCOMPARE(rows(tree), expected);

    QTreeWidgetItem *updatable = row(tree, "emulator", "35.2.10");
    QVERIFY(updatable);
    // The expected target follows the data row: the version named by the section, or else the
    // newest one listed.
    const QString update = withSection ? QStringLiteral("35.3.11") : QStringLiteral("36.1.2");
    QCOMPARE(updatable->toolTip(0),
             QStringLiteral("Component path: emulator\nInstalled 35.2.10, update to ") + update);
    // This flag is what lets the user reach the third state by click or key; without it the box
    // only toggles.
    QVERIFY(updatable->flags() & Qt::ItemIsUserTristate);
    // Partly ticked is the resting state of a row with an update: installed, and nothing to be
    // done.
    QCOMPARE(updatable->data(0, PendingChangeRole).toInt(), int(NoChange));
    // Packages without an update are as they were.
    QTreeWidgetItem *plain = row(tree, "platform-tools", "35.0.2");
    QVERIFY(!(plain->flags() & Qt::ItemIsUserTristate));
    QCOMPARE(plain->toolTip(0), QStringLiteral("Component path: platform-tools"));
    QCOMPARE(summary(*window), QStringLiteral("1 update available"));
}

void TestUpdates::clickGoesRound()
{
    // Uses the listing with a section, so the emulator row starts partly ticked with 35.3.11 as
    // its update.
    const auto window = listed(true);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTreeWidget *tree = WindowDriver::tree(*window);
    QTreeWidgetItem *updatable = row(tree, "emulator", "35.2.10");
    // Qt steps a user-tristate box by one, modulo three. From 1 (partly) that gives 2, 0 and 1
    // again, so the three clicks mean update, removal and no change, and end where they began.
    const QList<QPair<Qt::CheckState, int>> round{{Qt::Checked, PendingUpdate},
                                                  {Qt::Unchecked, PendingRemoval},
                                                  {Qt::PartiallyChecked, NoChange}};
    for (const auto &next : round) {
        clickCheckBox(tree, updatable);
        QCOMPARE(updatable->checkState(0), next.first);
        QCOMPARE(updatable->data(0, PendingChangeRole).toInt(), next.second);
    }
    // A package without an update still goes between two states.
    QTreeWidgetItem *plain = row(tree, "platform-tools", "35.0.2");
    // platform-tools is installed and starts ticked, so the first click unticks it and the second
    // restores it.
    clickCheckBox(tree, plain);
    QCOMPARE(plain->checkState(0), Qt::Unchecked);
    clickCheckBox(tree, plain);
    QCOMPARE(plain->checkState(0), Qt::Checked);
}

void TestUpdates::spaceGoesRound()
{
    const auto window = listed(true);
    window->show();
    // Keyboard focus needs an active window, not merely an exposed one.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTreeWidget *tree = WindowDriver::tree(*window);
    QTreeWidgetItem *updatable = row(tree, "emulator", "35.2.10");
    tree->setFocus();
    // The current cell is in column 2 while the check box is in column 0: Space has to work from
    // any cell of the row, not just from the one with the box.
    tree->setCurrentItem(updatable, 2);
    for (const Qt::CheckState next : {Qt::Checked, Qt::Unchecked, Qt::PartiallyChecked}) {
        QTest::keyClick(tree, Qt::Key_Space);
        QCOMPARE(updatable->checkState(0), next);
    }
}

void TestUpdates::bulkCommands_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("expected");
    // From a mix: build-tools ticked, emulator unticked, platform-tools unticked.
    QTest::newRow("No changes: the update is not taken")
        << "actionCurrent"
        << QStringList{"build-tools;36.0.0 [36.0.0] 0", "emulator [35.2.10 -> 35.3.11] 1",
                       "emulator [36.1.2] 0", "platform-tools [35.0.2] 2"};
    // The separate 36.1.2 row is ticked as well, although the installed row with the same path
    // already has an update.
    QTest::newRow("Install all: updated too")
        << "actionAll"
        << QStringList{"build-tools;36.0.0 [36.0.0] 2", "emulator [35.2.10 -> 35.3.11] 2",
                       "emulator [36.1.2] 2", "platform-tools [35.0.2] 2"};
    QTest::newRow("Uninstall all: removed")
        << "actionNone"
        << QStringList{"build-tools;36.0.0 [36.0.0] 0", "emulator [35.2.10 -> 35.3.11] 0",
                       "emulator [36.1.2] 0", "platform-tools [35.0.2] 0"};
    // Only the emulator row moves, from 0 to 2. The tick on build-tools and the missing one on
    // platform-tools stay as they were set by hand.
    QTest::newRow("Update all: the updates only, nothing else touched")
        << "actionUpdate_all"
        << QStringList{"build-tools;36.0.0 [36.0.0] 2", "emulator [35.2.10 -> 35.3.11] 2",
                       "emulator [36.1.2] 0", "platform-tools [35.0.2] 0"};
}

void TestUpdates::bulkCommands()
{
    QFETCH(QString, action);
    QFETCH(QStringList, expected);
    const auto window = listed(true);
    QTreeWidget *tree = WindowDriver::tree(*window);
    // The mix is chosen so that each of the four commands has at least one row to change; starting
    // from the loaded state, "No changes" would pass without doing anything.
    row(tree, "build-tools;36.0.0", "36.0.0")->setCheckState(0, Qt::Checked);
    row(tree, "emulator", "35.2.10")->setCheckState(0, Qt::Unchecked);
    row(tree, "platform-tools", "35.0.2")->setCheckState(0, Qt::Unchecked);
    WindowDriver::trigger(*window, qPrintable(action));
    QCOMPARE(rows(tree), expected);
}

void TestUpdates::updateOnTheChannel_data()
{
    QTest::addColumn<QString>("channelAction");
    QTest::addColumn<QString>("shown");
    // A single row is expected on either channel. On Stable the 36.1.2 release must not be listed
    // at all, and on Canary 35.3.11 gets no row, being older than the update on offer.
    QTest::newRow("Stable") << "actionStable" << "emulator [35.2.10 -> 35.3.11] 1";
    QTest::newRow("Canary") << "actionCanary" << "emulator [35.2.10 -> 36.1.2] 1";
}

// The update a row offers is the version an installation on the channel brings.
void TestUpdates::updateOnTheChannel()
{
    QFETCH(QString, channelAction);
    QFETCH(QString, shown);
    FakeSdk sdk;
    // The second field is 3 for 36.1.2 and 0 for the other lines, and that is what sets the
    // release apart when the channel changes.
    sdk.setCatalogue(QStringLiteral("1\t0\t0\temulator\t35.2.10\tAndroid Emulator\n"
                                    "0\t0\t0\temulator\t35.3.11\tAndroid Emulator\n"
                                    "0\t3\t0\temulator\t36.1.2\tAndroid Emulator\n"));
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    // The scan runs in the background, so the status is polled until it ends.
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    WindowDriver::trigger(*window, channelAction.toLatin1().constData());
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    QCOMPARE(rows(WindowDriver::tree(*window)), QStringList{shown});
}

void TestUpdates::updateThroughTheWizard()
{
    // The tool runs three times here: the first scan, the update, and the scan after Finish. The
    // run counts below follow that order, starting at 1.
    FakeSdk sdk;
    sdk.setCatalogue(QStringLiteral("1\t0\t0\temulator\t35.2.10\tAndroid Emulator\n"
                                    "0\t0\t0\temulator\t35.3.11\tAndroid Emulator\n"
                                    "1\t0\t0\tplatform-tools\t35.0.2\tAndroid SDK Platform-Tools\n"));
    ModalAnswerer answerer;
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    QTreeWidget *tree = WindowDriver::tree(*window);
    QCOMPARE(rows(tree), (QStringList{"emulator [35.2.10 -> 35.3.11] 1", "platform-tools [35.0.2] 2"}));
    row(tree, "emulator", "35.2.10")->setCheckState(0, Qt::Checked);
    // The update still counts as available while it is planned, so the same package appears in
    // both figures.
    QTRY_COMPARE(summary(*window), QStringLiteral("1 to update; 1 update available"));

    WindowDriver::trigger(*window, "actionApply_changes");
    // The wizard is looked up right after the trigger, so the command must return while the wizard
    // is still open.
    auto *wizard = window->findChild<ApplyChangesWizard *>();
    QVERIFY(wizard);
    const auto *list = wizard->findChild<QListWidget *>(QStringLiteral("listWidget"));
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    // platform-tools is left as it was and must not appear in the list.
    QCOMPARE(lines, (QStringList{"The following packages will be updated:",
                                 "Update 'Android Emulator' v35.2.10 -> v35.3.11"}));
    QVERIFY(goToProgressPage(wizard));
    // Finish becomes available once the tool is done, so this is the wait for the update itself.
    QTRY_VERIFY(wizard->button(QWizard::FinishButton)->isEnabled());
    // No message box may have come up along the way.
    QCOMPARE(answerer.count(), 0);
    // One installation of the path; the tool puts the newer version in place.
    QCOMPARE(sdk.runCount(), 2);
    QCOMPARE(sdk.arguments(2), (QStringList{"emulator", "--channel=0"}));
    QVERIFY(sdk.isInstalled("emulator", "35.3.11"));
    QVERIFY(!sdk.isInstalled("emulator", "35.2.10"));

    // Finish starts a new scan. The run count is awaited first, because the status may still show
    // the text of the earlier scan.
    wizard->button(QWizard::FinishButton)->click();
    QTRY_COMPARE(sdk.runCount(), 3);
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    // No update left, and one row for the path: the repository offers only its newest version.
    QCOMPARE(rows(tree), (QStringList{"emulator [35.3.11] 2", "platform-tools [35.0.2] 2"}));
    QVERIFY(!(row(tree, "emulator", "35.3.11")->flags() & Qt::ItemIsUserTristate));
    QTRY_COMPARE(summary(*window), QString());
}

// The running tool's own package updated: the tool puts its new copy in the very place it
// runs from, and the listing afterwards runs the new one.
void TestUpdates::toolUpdatesItsOwnPackage()
{
    FakeSdk sdk(FakeSdk::CmdlineTools);
#ifdef Q_OS_UNIX
    // The tool file's identity is recorded before anything runs, to be compared with whatever is
    // at that path after the update.
    struct stat toolFile = {};
    QVERIFY(::stat(QFile::encodeName(sdk.toolPath()).constData(), &toolFile) == 0);
#endif
    sdk.setCatalogue(QStringLiteral(
        "1\t0\t0\tcmdline-tools;latest\t16.0\tAndroid SDK Command-line Tools (latest)\n"
        "0\t0\t0\tcmdline-tools;latest\t17.0\tAndroid SDK Command-line Tools (latest)\n"
        "1\t0\t0\temulator\t35.2.10\tAndroid Emulator\n"
        "0\t0\t0\temulator\t35.3.11\tAndroid Emulator\n"));
    ModalAnswerer answerer;
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    QTreeWidget *tree = WindowDriver::tree(*window);
    // Ticks both updates, that of the tool itself and that of the emulator, so the tool still has
    // other work besides replacing its own files.
    WindowDriver::trigger(*window, "actionUpdate_all");
    QTRY_COMPARE(summary(*window), QStringLiteral("2 to update; 2 updates available"));

    WindowDriver::trigger(*window, "actionApply_changes");
    auto *wizard = window->findChild<ApplyChangesWizard *>();
    QVERIFY(wizard);
    QVERIFY(goToProgressPage(wizard));
    QTRY_VERIFY(wizard->button(QWizard::FinishButton)->isEnabled());
    // On failure the wizard's output is printed, which shows what the tool said.
    QVERIFY2(answerer.texts().isEmpty(),
             qPrintable(wizard->findChild<QPlainTextEdit *>(QStringLiteral("outputArea"))
                            ->toPlainText()));
    // One scan and one run for each of the two packages.
    QCOMPARE(sdk.runCount(), 3);
    // Both updates must have been started from the same program path as the first scan, even
    // though the files there are replaced in between.
    for (int run = 2; run <= 3; ++run)
        QCOMPARE(sdk.program(run), sdk.program(1));
    QVERIFY(sdk.isInstalled("cmdline-tools;latest", "17.0"));
    QVERIFY(sdk.isInstalled("emulator", "35.3.11"));
#ifdef Q_OS_UNIX
    // A new file, in the place of the one that ran and put it there.
    struct stat placed = {};
    QVERIFY(::stat(QFile::encodeName(sdk.toolPath()).constData(), &placed) == 0);
    // A different inode number shows that the path now names another file, rather than the old one
    // with its contents overwritten.
    QVERIFY(placed.st_ino != toolFile.st_ino);
#endif

    wizard->button(QWizard::FinishButton)->click();
    // The fourth run is the listing after the update, started from the path that now holds version
    // 17.0.
    QTRY_COMPARE(sdk.runCount(), 4);
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    // Both rows show a single version and a full tick: no update is left for either package, and
    // neither has a second row.
    QCOMPARE(rows(tree), (QStringList{"cmdline-tools;latest [17.0] 2", "emulator [35.3.11] 2"}));
}

QTEST_MAIN(TestUpdates)
#include "tst_updates.moc"
