// The package tree's right-click menu: the Select commands for one group's packages, and a
// package's path to the clipboard.
#include "app/mainwindow.h"
#include "tree/packageroles.h"
#include "tree/treecontextmenu.h"

#include "catalogueentry.h"
#include "windowdriver.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <memory>

using States = QMap<QString, int>;

namespace {

// Installed: build-tools;30.0.3, emulator, system-images;android-29;default;x86 and
// system-images;android-30;google_apis;x86_64, which has an update (9 -> 10).
const QList<CatalogueEntry> entries {
    {"build-tools;30.0.3", "30.0.3", "Android SDK Build-Tools 30.0.3", true},
    {"build-tools;31.0.0", "31.0.0", "Android SDK Build-Tools 31", false},
    {"emulator", "35.2.10", "Android Emulator", true},
    {"platforms;android-30", "3", "Android SDK Platform 30", false},
    {"system-images;android-29;default;x86", "8", "Intel x86 Atom System Image", true},
    {"system-images;android-30;default;x86_64", "10", "Intel x86_64 Atom System Image", false},
    {"system-images;android-30;google_apis;x86_64", "9", "Google APIs Intel x86_64 Atom", true},
    {"system-images;android-30;google_apis;x86_64", "10", "Google APIs Intel x86_64 Atom", false},
};

// Every package's check state by path: 0, 1 (partly) or 2.
States states(QTreeWidget *tree)
{
    // Group rows carry no path and are skipped. The map holds one entry per path, so two rows with
    // the same path would count as one.
    States found;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QString path = (*it)->data(0, PackagePathRole).toString();
        if (!path.isEmpty())
            found.insert(path, (*it)->data(0, Qt::CheckStateRole).toInt());
    }
    return found;
}

// The group item reached from the top by the texts of the path.
QTreeWidgetItem *group(QTreeWidget *tree, const QStringList &path)
{
    // While found is null the search looks at the top level, then among the children of the last
    // match. A package row with the same text is passed over because it carries a path. Any text
    // without a match ends the search with null.
    QTreeWidgetItem *found = nullptr;
    for (const QString &text : path) {
        const int count = found ? found->childCount() : tree->topLevelItemCount();
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem *child = found ? found->child(i) : tree->topLevelItem(i);
            if (child->text(0) == text && child->data(0, PackagePathRole).toString().isEmpty())
                next = child;
        }
        found = next;
        if (!found)
            return nullptr;
    }
    return found;
}

// Names come in menu order, so comparing the list checks the order of the commands as well as
// which ones are there.
QStringList actionNames(const QMenu *menu)
{
    QStringList names;
    const auto actions = menu->actions();
    for (const QAction *action : actions)
        names << action->objectName();
    return names;
}

} // namespace

// Each test function, and each data row of groupCommands, gets a new window from init, so check
// states and filter text do not carry over.
class TestTreeContextMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void groupCommands_data();
    void groupCommands();
    void copyPackagePath();
    void opensWhereTheMouseIs();

private:
    TreeContextMenu *contextMenu() const { return window->findChild<TreeContextMenu *>(); }

    // Owns the window; tree below is only a borrowed pointer to a widget inside it.
    std::unique_ptr<MainWindow> window;
    QTreeWidget *tree = nullptr;
};

void TestTreeContextMenu::init()
{
    window = WindowDriver::open(QByteArray());
    window->finishScan(listingOf(entries));
    tree = WindowDriver::tree(*window);
    // Eight entries give seven paths: the google_apis image is listed both as installed 9 and as
    // available 10, and the two must share one row.
    QCOMPARE(states(tree).size(), entries.size() - 1);
}

void TestTreeContextMenu::cleanup()
{
    // The tree goes with its window, so the pointer is cleared to keep it from dangling until the
    // next init.
    window.reset();
    tree = nullptr;
}

void TestTreeContextMenu::groupCommands_data()
{
    QTest::addColumn<QString>("before"); // a Select command first, or none
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("group");
    QTest::addColumn<QString>("command");
    // The packages whose state changes, with the state they end in.
    QTest::addColumn<States>("changed");

    const QString image30 = QStringLiteral("system-images;android-30;default;x86_64");
    const QString apis30 = QStringLiteral("system-images;android-30;google_apis;x86_64");
    const QString image29 = QStringLiteral("system-images;android-29;default;x86");
    // 30.0.3 is installed and already ticked, so 31.0.0 is the only package that differs
    // afterwards.
    QTest::newRow("tick a flat group")
        << QString() << QString() << QStringList{"build-tools"} << "actionTick_group"
        << States{{"build-tools;31.0.0", Qt::Checked}};
    // The android-29 image is ticked from the start and therefore not listed. The google_apis
    // image goes from partly ticked to ticked, which means its update is taken.
    QTest::newRow("tick nested groups, the update among them")
        << QString() << QString() << QStringList{"system-images"} << "actionTick_group"
        << States{{image30, Qt::Checked}, {apis30, Qt::Checked}};
    // The default image in android-30 is unticked already, and the android-29 image lies in a
    // sibling group, so it must stay ticked.
    QTest::newRow("untick an inner group")
        << QString() << QString() << QStringList{"system-images", "android-30"}
        << "actionUntick_group" << States{{apis30, Qt::Unchecked}};
    // Install all ticks every package, then the group command puts the system images back as they
    // were loaded. What still differs from the loaded state is the two packages outside the group.
    QTest::newRow("no changes in a group, the others keep theirs")
        << "actionAll" << QString() << QStringList{"system-images"} << "actionNo_changes_group"
        << States{{"build-tools;31.0.0", Qt::Checked},
                              {"platforms;android-30", Qt::Checked}};
    // The android-29 path ends in x86 and does not match the filter, so that image is hidden and
    // must keep its tick.
    QTest::newRow("untick with a filter: the shown packages only")
        << QString() << "x86_64" << QStringList{"system-images"} << "actionUntick_group"
        << States{{apis30, Qt::Unchecked}};
    // After everything is unticked, only the google_apis image is shown within the group, so it
    // alone returns to partly ticked. The hidden android-29 image stays unticked although it
    // belongs to the group.
    QTest::newRow("no changes with a filter")
        << "actionNone" << "google" << QStringList{"system-images"} << "actionNo_changes_group"
        << States{{"build-tools;30.0.3", Qt::Unchecked},
                              {"emulator", Qt::Unchecked},
                              {image29, Qt::Unchecked},
                              {apis30, Qt::PartiallyChecked}};
}

void TestTreeContextMenu::groupCommands()
{
    QFETCH(QString, before);
    QFETCH(QString, filter);
    QFETCH(QStringList, group);
    QFETCH(QString, command);
    QFETCH(States, changed);

    // Taken before any command runs, so the changed column describes the difference from the
    // freshly loaded tree, not from the state the first command leaves.
    States expected = states(tree);
    QCOMPARE(expected.value(QStringLiteral("system-images;android-30;google_apis;x86_64")),
             int(Qt::PartiallyChecked));
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        expected.insert(it.key(), it.value());
    // Runs before the filter is set, so it works on the full tree and the filter bears on the
    // group command alone.
    if (!before.isEmpty())
        WindowDriver::trigger(*window, before.toLatin1().constData());
    window->findChild<QLineEdit *>(QStringLiteral("filterEdit"))->setText(filter);

    // The fetched variable group hides the function of the same name, hence the leading colons.
    QTreeWidgetItem *item = ::group(tree, group);
    QVERIFY(item);
    const std::unique_ptr<QMenu> menu = contextMenu()->menuFor(item);
    QVERIFY(menu);
    QCOMPARE(actionNames(menu.get()),
             (QStringList{"actionTick_group", "actionUntick_group", "actionNo_changes_group"}));
    auto *action = menu->findChild<QAction *>(command);
    // Triggering a disabled action does nothing, so that case has to fail here rather than as a
    // puzzling difference in states.
    QVERIFY(action && action->isEnabled());
    action->trigger();
    // The whole map is compared, so a change to a hidden package or to one in another group fails
    // too.
    QCOMPARE(states(tree), expected);
    // Groups keep having no check box.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // An invalid value is what leaves the box undrawn; a stored Unchecked would show an empty
        // one.
        if ((*it)->data(0, PackagePathRole).toString().isEmpty())
            QVERIFY(!(*it)->data(0, Qt::CheckStateRole).isValid());
    }
}

void TestTreeContextMenu::copyPackagePath()
{
    const QString path = QStringLiteral("system-images;android-30;google_apis;x86_64");
    QTreeWidgetItem *item = WindowDriver::packageItem(tree, path);
    QVERIFY(item);
    const std::unique_ptr<QMenu> menu = contextMenu()->menuFor(item);
    QVERIFY(menu);
    QCOMPARE(actionNames(menu.get()), QStringList{"actionCopy_path"});
    // The clipboard outlives a single test, so a known text goes in first to prove that the action
    // replaced it.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    const States before = states(tree);
    menu->findChild<QAction *>(QStringLiteral("actionCopy_path"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(), path);
    QCOMPARE(states(tree), before);
    // A package at the top level, outside any group.
    contextMenu()
        ->menuFor(WindowDriver::packageItem(tree, QStringLiteral("emulator")))
        ->findChild<QAction *>(QStringLiteral("actionCopy_path"))
        ->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("emulator"));
    QVERIFY(!contextMenu()->menuFor(nullptr));
}

// A right-click on a group's row opens its menu there; on no row, nothing opens.
void TestTreeContextMenu::opensWhereTheMouseIs()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTreeWidgetItem *item = ::group(tree, {"build-tools"});
    QVERIFY(item);
    // The rectangle is in viewport coordinates, which is why the event is sent to the viewport and
    // not to the tree.
    const QPoint at = tree->visualItemRect(item).center();

    QStringList offered;
    // Queued before the event is sent, because offered is checked straight after sendEvent: the
    // timer has to fire in an event loop that runs inside the handler while the menu is up.
    // Without a popup, offered stays empty and the comparison fails.
    QTimer::singleShot(0, this, [&offered] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        offered = actionNames(menu);
        menu->findChild<QAction *>(QStringLiteral("actionTick_group"))->trigger();
        menu->close();
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &click);
    QCOMPARE(offered,
             (QStringList{"actionTick_group", "actionUntick_group", "actionNo_changes_group"}));
    QCOMPARE(WindowDriver::packageItem(tree, QStringLiteral("build-tools;31.0.0"))->checkState(0),
             Qt::Checked);

    // Collapsing shortens the rows, to leave free space near the bottom edge; the check on itemAt
    // confirms that the point is on no row.
    tree->collapseAll();
    const QPoint below(at.x(), tree->viewport()->height() - 2);
    QVERIFY(!tree->itemAt(below));
    bool opened = false;
    // Closes a menu that opens wrongly, so the test fails instead of waiting in the menu's event
    // loop.
    QTimer::singleShot(0, this, [&opened] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    QContextMenuEvent nowhere(QContextMenuEvent::Mouse, below,
                              tree->viewport()->mapToGlobal(below));
    QApplication::sendEvent(tree->viewport(), &nowhere);
    // With no menu there is no inner event loop, so the timer is still pending. It must run before
    // opened is read, and before that local variable goes out of scope.
    QCoreApplication::processEvents();
    QVERIFY(!opened);
}

QTEST_MAIN(TestTreeContextMenu)
#include "tst_treecontextmenu.moc"
