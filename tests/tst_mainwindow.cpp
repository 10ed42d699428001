/*
 * Drives the application's main window from the outside and compares what it shows with fixed
 * expectations: menus, actions, enabled states, scan arguments, tree folding, exit, dialogs and
 * the homepage link. The tests open a fresh window through WindowDriver, so no test depends on the
 * state another one left in its window. Tests that need no scan pass an empty path; the scanning
 * ones pass the root of a FakeSdk, trigger actions, wait for the status bar to report the end,
 * then read back the recorded command lines. Blocking dialogs and outgoing URLs are caught by
 * helper objects that must exist before the action is triggered. The application version is shared
 * by the whole run and set once at its start.
 */
#include "app/mainwindow.h"
#include "tamberlyconfig.h"

#include "fakesdk.h"
#include "modalanswerer.h"
#include "urlcatcher.h"
#include "windowdriver.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Actions expected to be enabled in the Ready state and disabled in both NoSdk and Scanning.
// startsWithoutSdk() and setUiState() loop over this list, so an action added here is checked in
// both. actionChoose_SDK belongs to neither list because it is off while scanning but on without
// an SDK.
const char *const scanActions[] = {"actionRescan",      "actionApply_changes",
                                   "actionCollapse_all", "actionExpand_all",
                                   "actionInclude_obsolete_packages", "actionStable",
                                   "actionBeta",         "actionDev",
                                   "actionCanary",       "actionDisk_usage",
                                   "actionProject_needs", "actionFrom_package_list",
                                   "actionPackage_list"};
// Actions expected to stay enabled in all three states, even while a scan is running.
const char *const alwaysEnabled[] = {"actionE_xit",    "actionCurrent",        "actionAll",
                                     "actionNone",     "actionAbout_Qt",       "actionAbout_tamberly",
                                     "actionHomepage", "actionTool_options"};

// The entries of a menu, menu bar or tool bar: texts, "-" for separators.
QStringList entries(const QWidget *container)
{
    // The text is taken raw, with its "&" mnemonic and trailing dots, so the expected lists must
    // contain them too. A submenu counts as one entry under its title, because it appears through
    // its menu action: "Channel" in the View menu is an example.
    QStringList texts;
    const auto actions = container->actions();
    for (const QAction *action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Package rows for FakeSdk: six tab-separated fields, each row ended by a newline. The last row
// needs its newline as well, since expandAndCollapseAll() appends another row directly behind it.
const QString catalogue = QStringLiteral("1\t0\t0\tplatform-tools\t25.0.4\tAndroid SDK Platform-Tools\n"
                                         "0\t0\t0\tbuild-tools;25.0.2\t25.0.2\tBuild-Tools 25.0.2\n"
                                         "0\t0\t0\tbuild-tools;25.0.3\t25.0.3\tBuild-Tools 25.0.3\n");

} // namespace

// Qt Test calls the private slots by itself. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once per row; initTestCase() runs once before the
// tests. A failed QCOMPARE or QVERIFY returns from its function at once, so later steps there are
// skipped.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void form();
    void containers_data();
    void containers();
    void actions_data();
    void actions();
    void toolBarShowsTextButtons();
    void startsWithoutSdk();
    void setUiState_data();
    void setUiState();
    void channels_data();
    void channels();
    void includeObsoleteTogglesTheScan();
    void expandAndCollapseAll();
    void exitClosesTheWindow();
    void aboutBox();
    void aboutQt();
    void homepage();
};

void TestMainWindow::initTestCase()
{
    // aboutBox() expects exactly this version in the box text, so the two must change together.
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
}

void TestMainWindow::form()
{
    // An empty path stands for a start without an SDK, so no scan gets in the way of checking the
    // bare form.
    const auto window = WindowDriver::open(QByteArray());
    QCOMPARE(window->objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(window->windowTitle(), QStringLiteral("SDK Manager"));
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("SDK Manager"));
    // The form's size: the first start takes 60 % of the screen, but never less than the
    // form, and 60 % of the test screen (800x600) is less.
    QCOMPARE(window->size(), QSize(540, 375));
    QVERIFY(!window->windowIcon().isNull());
    // value(0) yields an invalid size when the icon offers none, so the comparison fails cleanly
    // instead of reading past the end of an empty list.
    QCOMPARE(window->windowIcon().availableSizes().value(0), QSize(192, 192));

    QTreeWidget *tree = WindowDriver::tree(*window);
    QVERIFY(tree);
    QCOMPARE(window->centralWidget()->objectName(), QStringLiteral("centralWidget"));
    QCOMPARE(tree->parentWidget(), window->centralWidget());
    QCOMPARE(tree->columnCount(), 3);
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Package"));
    QCOMPARE(tree->headerItem()->text(1), QStringLiteral("Version"));
    QCOMPARE(tree->headerItem()->text(2), QStringLiteral("Description"));
    QCOMPARE(tree->frameShape(), QFrame::NoFrame);
    // Sorting stays off, so the rows keep the order in which they are inserted.
    QVERIFY(!tree->isSortingEnabled());
    auto *layout = window->centralWidget()->findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 6);
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(window->menuBar()->objectName(), QStringLiteral("menuBar"));
    QCOMPARE(window->statusBar()->objectName(), QStringLiteral("statusBar"));
    auto *toolBar = window->findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    QVERIFY(toolBar);
    QCOMPARE(window->toolBarArea(toolBar), Qt::TopToolBarArea);
}

void TestMainWindow::containers_data()
{
    // The first column holds an object name and not a title, because containers() looks the widget
    // up with findChild(). The order of the expected texts matters, and so does the place of the
    // separators.
    QTest::addColumn<QString>("container");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("menu bar") << "menuBar"
                              << QStringList{"Pac&kages", "&View", "Select", "&Settings",
                                             "He&lp"};
    QTest::newRow("Packages")
        << "menuSDK"
        << QStringList{"&Choose SDK...", "&Rescan", "-", "Apply changes...", "-", "E&xit"};
    QTest::newRow("View") << "menuView"
                          << QStringList{"Expand all", "Collapse all", "-",
                                         "Include obsolete packages", "Channel", "-",
                                         "Show installed packages only", "-",
                                         "Tool output...", "Disk usage...", "-",
                                         "Package list..."};
    QTest::newRow("Channel") << "menuChannel" << QStringList{"Stable", "Beta", "Dev", "Canary"};
    QTest::newRow("Select") << "menuSelect"
                            << QStringList{"No changes", "-", "Install all", "Uninstall all",
                                           "Update all", "-", "Needed by a project...",
                                           "From a package list..."};
    QTest::newRow("Settings") << "menuSettings" << QStringList{"Tool options..."};
    QTest::newRow("Help") << "menuHelp"
                          << QStringList{"About Qt...", "-", "About SDK Manager...", "Homepage"};
    QTest::newRow("tool bar") << "mainToolBar"
                              << QStringList{"&Choose SDK...", "&Rescan", "-", "Apply changes..."};
}

void TestMainWindow::containers()
{
    QFETCH(QString, container);
    QFETCH(QStringList, expected);
    const auto window = WindowDriver::open(QByteArray());
    auto *widget = window->findChild<QWidget *>(container);
    QVERIFY(widget);
    // One helper serves the menu bar, menus and tool bar alike, as all of them are widgets that
    // keep their actions in display order.
    QCOMPARE(entries(widget), expected);
    // The entry list of the View menu shows a "Channel" text but not which menu is behind it; the
    // parent check ties menuChannel to menuView.
    if (container == QLatin1String("menuChannel"))
        QCOMPARE(widget->parent()->objectName(), QStringLiteral("menuView"));
}

void TestMainWindow::actions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    QTest::newRow("Choose SDK") << "actionChoose_SDK" << "&Choose SDK..." << false << false;
    QTest::newRow("Rescan") << "actionRescan" << "&Rescan" << false << false;
    QTest::newRow("Apply") << "actionApply_changes" << "Apply changes..." << false << false;
    QTest::newRow("Exit") << "actionE_xit" << "E&xit" << false << false;
    QTest::newRow("Expand") << "actionExpand_all" << "Expand all" << false << false;
    QTest::newRow("Collapse") << "actionCollapse_all" << "Collapse all" << false << false;
    QTest::newRow("Obsolete") << "actionInclude_obsolete_packages" << "Include obsolete packages"
                              << true << false;
    // Stable is the one row that starts out checked, which matches the --channel=0 that a first
    // scan uses.
    QTest::newRow("Stable") << "actionStable" << "Stable" << true << true;
    QTest::newRow("Beta") << "actionBeta" << "Beta" << true << false;
    QTest::newRow("Dev") << "actionDev" << "Dev" << true << false;
    QTest::newRow("Canary") << "actionCanary" << "Canary" << true << false;
    QTest::newRow("No changes") << "actionCurrent" << "No changes" << false << false;
    QTest::newRow("Install all") << "actionAll" << "Install all" << false << false;
    QTest::newRow("Uninstall all") << "actionNone" << "Uninstall all" << false << false;
    QTest::newRow("About Qt") << "actionAbout_Qt" << "About Qt..." << false << false;
    QTest::newRow("About") << "actionAbout_tamberly" << "About SDK Manager..." << false << false;
    QTest::newRow("Homepage") << "actionHomepage" << "Homepage" << false << false;
    QTest::newRow("Tool output") << "actionTool_output" << "Tool output..." << false << false;
    QTest::newRow("Update all") << "actionUpdate_all" << "Update all" << false << false;
    QTest::newRow("Installed only") << "actionInstalled_only" << "Show installed packages only"
                                    << true << false;
    QTest::newRow("Tool options") << "actionTool_options" << "Tool options..." << false << false;
    QTest::newRow("Disk usage") << "actionDisk_usage" << "Disk usage..." << false << false;
    QTest::newRow("Project needs") << "actionProject_needs" << "Needed by a project..." << false
                                   << false;
    QTest::newRow("From a package list") << "actionFrom_package_list" << "From a package list..."
                                         << false << false;
    QTest::newRow("Package list") << "actionPackage_list" << "Package list..." << false << false;
}

void TestMainWindow::actions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    const auto window = WindowDriver::open(QByteArray());
    auto *action = window->findChild<QAction *>(name);
    QVERIFY(action);
    QCOMPARE(action->parent(), window.get());
    QCOMPARE(action->text(), text);
    QCOMPARE(action->isCheckable(), checkable);
    QCOMPARE(action->isChecked(), checked);
    // Icons, shortcuts and tips are expected to be empty for every row, so giving one to an action
    // means moving that check into the data table.
    QVERIFY(action->icon().isNull());
    QVERIFY(action->shortcut().isEmpty());
    QVERIFY(action->statusTip().isEmpty());
    QVERIFY(action->whatsThis().isEmpty());
}

void TestMainWindow::toolBarShowsTextButtons()
{
    const auto window = WindowDriver::open(QByteArray());
    auto *toolBar = window->findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    QStringList texts;
    const auto actions = toolBar->actions();
    for (QAction *action : actions) {
        // The separator is also an action of the tool bar, but its widget is no QToolButton; the
        // cast gives null there and it is skipped, leaving three texts for four actions.
        if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(action)))
            texts << button->text();
    }
    // The buttons show the action's icon text, which Qt derives from the full text by dropping the
    // mnemonic and the trailing dots: "&Choose SDK..." becomes "Choose SDK". That is why these
    // differ from the tool bar row in containers_data().
    QCOMPARE(texts, (QStringList{"Choose SDK", "Rescan", "Apply changes"}));
}

void TestMainWindow::startsWithoutSdk()
{
    const auto window = WindowDriver::open(QByteArray());
    QCOMPARE(WindowDriver::status(*window), QStringLiteral("No Android SDK selected."));
    QCOMPARE(WindowDriver::tree(*window)->topLevelItemCount(), 0);
    QVERIFY(!WindowDriver::tree(*window)->isEnabled());
    // The name is passed as the failure message, since a failing loop would not otherwise tell
    // which action was wrong.
    for (const char *name : scanActions)
        QVERIFY2(!WindowDriver::action(*window, name)->isEnabled(), name);
    for (const char *name : alwaysEnabled)
        QVERIFY2(WindowDriver::action(*window, name)->isEnabled(), name);
    QVERIFY(WindowDriver::action(*window, "actionChoose_SDK")->isEnabled());
    QVERIFY(WindowDriver::action(*window, "actionStable")->isChecked());
    QVERIFY(!WindowDriver::action(*window, "actionInclude_obsolete_packages")->isChecked());
}

void TestMainWindow::setUiState_data()
{
    // The state travels as an int, which the test table can store without the enum being declared
    // as a metatype; setUiState() casts it back.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("scanDependent");
    QTest::addColumn<bool>("chooseSdk");
    QTest::newRow("NoSdk") << int(MainWindow::NoSdk) << false << true;
    QTest::newRow("Scanning") << int(MainWindow::Scanning) << false << false;
    QTest::newRow("Ready") << int(MainWindow::Ready) << true << true;
}

void TestMainWindow::setUiState()
{
    QFETCH(int, state);
    QFETCH(bool, scanDependent);
    QFETCH(bool, chooseSdk);
    const auto window = WindowDriver::open(QByteArray());
    // From every other state, so that no flag is right by accident.
    for (const auto from : {MainWindow::Ready, MainWindow::Scanning, MainWindow::NoSdk}) {
        // The starting state is set first and the tested one after it. For the Ready row this
        // covers Ready to Ready, Scanning to Ready and NoSdk to Ready, so a flag that is only
        // switched in one direction shows up.
        window->setUiState(from);
        window->setUiState(MainWindow::UiState(state));
        QCOMPARE(WindowDriver::tree(*window)->isEnabled(), scanDependent);
        for (const char *name : scanActions)
            QVERIFY2(WindowDriver::action(*window, name)->isEnabled() == scanDependent, name);
        QCOMPARE(WindowDriver::action(*window, "actionChoose_SDK")->isEnabled(), chooseSdk);
        for (const char *name : alwaysEnabled)
            QVERIFY2(WindowDriver::action(*window, name)->isEnabled(), name);
        // The submenu itself stays reachable in every state, although its four entries follow the
        // scan-dependent rule.
        QVERIFY(window->findChild<QMenu *>(QStringLiteral("menuChannel"))->menuAction()->isEnabled());
    }
}

void TestMainWindow::channels_data()
{
    QTest::addColumn<QString>("channelAction");
    QTest::addColumn<int>("channel");
    // This row checks that picking the channel that is already active still starts a second scan
    // and leaves its entry checked.
    QTest::newRow("Stable, already checked") << "actionStable" << 0;
    QTest::newRow("Beta") << "actionBeta" << 1;
    QTest::newRow("Dev") << "actionDev" << 2;
    QTest::newRow("Canary") << "actionCanary" << 3;
}

void TestMainWindow::channels()
{
    QFETCH(QString, channelAction);
    QFETCH(int, channel);
    // Declared before the window so that it is destroyed after it: the fake SDK must outlive the
    // window that uses it.
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));

    WindowDriver::trigger(*window, channelAction.toLatin1().constData());
    // Checked without waiting, so the scan has to be announced during the trigger itself. It also
    // makes the next wait meaningful: the status has left "Scan complete.", so that text can only
    // come from the new scan.
    QCOMPARE(WindowDriver::status(*window), QStringLiteral("Scanning..."));
    // The entries exclude one another. For the Dev row, actionDev must be checked and the other
    // three unchecked.
    for (const char *name : {"actionStable", "actionBeta", "actionDev", "actionCanary"})
        QCOMPARE(WindowDriver::action(*window, name)->isChecked(), channelAction == QLatin1String(name));
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    QCOMPARE(sdk.runCount(), 2);
    // Runs are counted from 1: run 1 is the scan at start-up and run 2 the one caused by the
    // channel action. The channel is expected as the last argument, so Beta gives "--channel=1".
    QCOMPARE(sdk.arguments(2).constLast(), QStringLiteral("--channel=%1").arg(channel));

    // The channel sticks for later scans.
    WindowDriver::trigger(*window, "actionRescan");
    // Waiting for the third run first keeps the status check below from being satisfied by the
    // text of the second scan.
    QTRY_COMPARE(sdk.runCount(), 3);
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    QCOMPARE(sdk.arguments(3).constLast(), QStringLiteral("--channel=%1").arg(channel));
}

void TestMainWindow::includeObsoleteTogglesTheScan()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    QVERIFY(!sdk.arguments(1).contains(QStringLiteral("--include_obsolete")));

    WindowDriver::trigger(*window, "actionInclude_obsolete_packages");
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    // The whole list is compared, order included: the flag sits between --verbose and the channel,
    // which stays at 0. Triggering the same action again must take the flag out and leave the rest
    // unchanged.
    QCOMPARE(sdk.arguments(2),
             (QStringList{"--list", "--verbose", "--include_obsolete", "--channel=0"}));

    WindowDriver::trigger(*window, "actionInclude_obsolete_packages");
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    QCOMPARE(sdk.arguments(3), (QStringList{"--list", "--verbose", "--channel=0"}));
}

void TestMainWindow::expandAndCollapseAll()
{
    FakeSdk sdk;
    // The three-level prefix of this id gives nested groups, so folding is tested below the top
    // level as well.
    sdk.setCatalogue(catalogue + QStringLiteral("0\t0\t0\tsystem-images;android-25;google_apis;x86\t4\tImage\n"));
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    QTreeWidget *tree = WindowDriver::tree(*window);

    const auto groups = [tree] {
        QList<QTreeWidgetItem *> found;
        // The iterator walks the whole tree, nested items included; items without children are
        // left out because they have nothing to fold.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->childCount() > 0)
                found << *it;
        return found;
    };
    // The semicolons in the ids form the levels: build-tools is one group for its two versions,
    // and system-images, android-25 and google_apis add three more. platform-tools has no children
    // and does not count.
    QCOMPARE(groups().size(), 4);
    const auto expandedCount = [&groups] {
        int count = 0;
        for (QTreeWidgetItem *item : groups())
            count += item->isExpanded() ? 1 : 0;
        return count;
    };
    QCOMPARE(expandedCount(), 4); // a fresh tree is expanded
    WindowDriver::trigger(*window, "actionCollapse_all");
    QCOMPARE(expandedCount(), 0);
    WindowDriver::trigger(*window, "actionExpand_all");
    QCOMPARE(expandedCount(), 4);
}

void TestMainWindow::exitClosesTheWindow()
{
    const auto window = WindowDriver::open(QByteArray());
    window->show();
    // The window must really be on screen, because closing a window that was never shown would not
    // count as the last window being closed.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    // The zero timer fires only once the event loop runs, so the exit action is triggered inside
    // exec() and not before it, where there would be no loop to end.
    QTimer::singleShot(0, window.get(), [&window] { WindowDriver::trigger(*window, "actionE_xit"); });
    // A safety net only: the loop must end through the window's closing.
    QTimer safety;
    safety.setSingleShot(true);
    // If the window does not close, the loop ends after 10 seconds with code 1, and the comparison
    // with 0 fails instead of the test hanging.
    connect(&safety, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    safety.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window->isVisible());
    QCOMPARE(lastClosed.count(), 1);
}

void TestMainWindow::aboutBox()
{
    const auto window = WindowDriver::open(QByteArray());
    // Must exist before the trigger: a modal box runs its own event loop, so control would not
    // come back here until something answers it.
    ModalAnswerer answerer;
    WindowDriver::trigger(*window, "actionAbout_tamberly");
    QCOMPARE(answerer.count(), 1);
    const ModalAnswerer::Box box = answerer.boxes().constFirst();
    QCOMPARE(box.text, QStringLiteral("SDK Manager\nVersion: 1.0.0"));
    QCOMPARE(box.title, QString());
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.iconPixmapSize, QSize(64, 64));
}

void TestMainWindow::aboutQt()
{
    const auto window = WindowDriver::open(QByteArray());
    ModalAnswerer answerer;
    WindowDriver::trigger(*window, "actionAbout_Qt");
    QCOMPARE(answerer.count(), 1);
    // Only the presence of "Qt" is checked, as the rest of this text comes from the library and
    // varies with its version.
    QVERIFY(answerer.texts().constFirst().contains(QLatin1String("Qt")));
}

void TestMainWindow::homepage()
{
    const auto window = WindowDriver::open(QByteArray());
    UrlCatcher catcher;
    const QUrl expected(QStringLiteral(TAMBERLY_HOMEPAGE));
    // The scheme is needed to register the handler, so the configured address must be valid and
    // absolute first; a relative one has no scheme.
    QVERIFY(expected.isValid());
    QVERIFY(!expected.isRelative());
    // Sends URLs of this scheme to the catcher's "open" slot, found by name at run time, so no
    // browser is started.
    QDesktopServices::setUrlHandler(expected.scheme(), &catcher, "open");
    WindowDriver::trigger(*window, "actionHomepage");
    // Unregistered before the comparison, because a failing QCOMPARE returns at once and would
    // skip it, leaving the handler in place for the rest of the run.
    QDesktopServices::unsetUrlHandler(expected.scheme());
    QCOMPARE(catcher.opened, QList<QUrl>{expected});
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
