/*
 * Checks the commands that set the check states in the main window's package tree, and the
 * window's walk over package items, against check states and paths worked out separately here.
 * Most tests hand a generated listing to finishScan() or build tree items by hand; one runs a fake
 * tool to try the commands during a scan. A package item is told from a group by the path stored
 * under PackagePathRole, and the helpers rely on that. Each test gets a new window, and the tree
 * pointer is valid just as long as that window.
 */
#include "app/mainwindow.h"
#include "tree/packageroles.h"

#include "fakesdk.h"
#include "listingtext.h"
#include "modalanswerer.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <memory>

namespace {

// Installed packages are marked with a leading '*'.
const QStringList sdkPackages{
    QStringLiteral("*build-tools;30.0.3"),
    QStringLiteral("build-tools;31.0.0"),
    QStringLiteral("emulator"),
    QStringLiteral("*platform-tools"),
    QStringLiteral("platforms;android-30"),
    QStringLiteral("*system-images;android-30;google_apis;x86_64"),
    QStringLiteral("system-images;android-30;default;x86_64"),
    QStringLiteral("system-images;android-29;default;x86"),
};

// Strips one leading marker: "*platform-tools" gives "platform-tools", while "emulator" comes back
// unchanged.
QString pathOf(const QString &entry)
{
    return entry.startsWith(QLatin1Char('*')) ? entry.mid(1) : entry;
}

// A verbose listing as the tool prints it, each installed package in both sections.
QByteArray listingOf(const QStringList &entries)
{
    // The sections are gathered apart because the loop meets installed and other packages mixed.
    // For sdkPackages, three blocks go to installed and all eight to available.
    QByteArray installed;
    QByteArray available;
    for (const QString &entry : entries) {
        const QByteArray path = pathOf(entry).toUtf8();
        if (entry.startsWith(QLatin1Char('*')))
            installed += ListingText::block(path, "Package " + path, "1", "/sdk/" + path) + '\n';
        available += ListingText::block(path, "Package " + path, "1") + '\n';
    }
    return ListingText::listing(installed, available);
}

// Gives one line of six tab-separated fields for each entry, with 1 in the first field for an
// installed package. "emulator" becomes 0, 0, 0, emulator, 1, Package emulator. One arg() call
// fills both places of %2.
QString catalogueOf(const QStringList &entries)
{
    QString catalogue;
    for (const QString &entry : entries)
        catalogue += QStringLiteral("%1\t0\t0\t%2\t1\tPackage %2\n")
                         .arg(entry.startsWith(QLatin1Char('*')) ? 1 : 0)
                         .arg(pathOf(entry));
    return catalogue;
}

// A group has no data under PackagePathRole; the invalid QVariant then converts to an empty
// string, so the result is false.
bool isPackageItem(const QTreeWidgetItem *item)
{
    return !item->data(0, PackagePathRole).toString().isEmpty();
}

// Check state of every package item by path, found without the walk under test.
QMap<QString, int> checkStates(QTreeWidget *tree)
{
    // Keyed by path, so two items with the same path count once. An item without any check state
    // reads as 0, the same number as Qt::Unchecked.
    QMap<QString, int> states;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (isPackageItem(*it))
            states.insert((*it)->data(0, PackagePathRole).toString(),
                          (*it)->data(0, Qt::CheckStateRole).toInt());
    }
    return states;
}

QMap<QString, int> uniformStates(const QStringList &entries, Qt::CheckState state)
{
    QMap<QString, int> states;
    for (const QString &entry : entries)
        states.insert(pathOf(entry), state);
    return states;
}

// The states expected after a scan and after actionCurrent: starred entries checked, the others
// unchecked.
QMap<QString, int> installedStates(const QStringList &entries)
{
    QMap<QString, int> states;
    for (const QString &entry : entries)
        states.insert(pathOf(entry),
                      entry.startsWith(QLatin1Char('*')) ? Qt::Checked : Qt::Unchecked);
    return states;
}

// Lists groups that hold a check state of any value. Even Qt::Unchecked makes the role's data
// valid, so an empty list shows that no command wrote to a group.
QStringList groupsWithCheckState(QTreeWidget *tree)
{
    QStringList groups;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (!isPackageItem(*it) && (*it)->data(0, Qt::CheckStateRole).isValid())
            groups << (*it)->text(0);
    }
    return groups;
}

// Packages with a one-part path, such as "emulator", can be top-level items too, so a match on the
// text alone could return a package. Gives nullptr when no group has the text.
QTreeWidgetItem *topLevelGroup(QTreeWidget *tree, const QString &text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (!isPackageItem(item) && item->text(0) == text)
            return item;
    }
    return nullptr;
}

} // namespace

// QtTest calls init() before and cleanup() after each test function, and for each row of a
// data-driven one, so no check state carries over from one row to the next.
class TestSelection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void emptyTree();
    void bulkCommands_data();
    void bulkCommands();
    void noChangesAfterInstallAll();
    void walkOrder();
    void walkOverOneGroup_data();
    void walkOverOneGroup();
    void walkHandsOverAPackageBeforeItsChildren();
    void walkThroughThirtyThousandLevels();
    void commandsWorkWhileScanning();

private:
    bool buildTree();
    QStringList walk(QTreeWidgetItem *parent);
    // Triggers the action as its menu entry would; false when it cannot be triggered.
    bool trigger(const char *action);

    // Declared before the window, so that on destruction the window goes first, in the same order
    // as in cleanup().
    std::unique_ptr<FakeSdk> sdk;
    std::unique_ptr<MainWindow> window;
    // Not owned: the tree belongs to the window and must be looked up again whenever the window is
    // replaced.
    QTreeWidget *tree = nullptr;
};

void TestSelection::init()
{
    // Set before the window is made. The environment belongs to the whole process, so this also
    // replaces the folder that commandsWorkWhileScanning() leaves there.
    qputenv("ANDROID_SDK_HOME", QByteArray());
    window = std::make_unique<MainWindow>();
    tree = window->findChild<QTreeWidget *>(QStringLiteral("packageTree"));
    QVERIFY(tree);
}

void TestSelection::cleanup()
{
    // The window goes before the fake SDK because its destruction ends a tool that may still be
    // running from there.
    window.reset();
    tree = nullptr;
    sdk.reset();
}

// True when the tree holds as many different package paths as sdkPackages, which is eight. Tests
// verify this first, so that none of them passes on an empty tree.
bool TestSelection::buildTree()
{
    window->finishScan(listingOf(sdkPackages));
    return checkStates(tree).size() == sdkPackages.size();
}

// Gives the paths in the order in which the walk hands over the items. A null parent stands for
// the whole tree; otherwise the parent itself is left out.
QStringList TestSelection::walk(QTreeWidgetItem *parent)
{
    QStringList paths;
    window->forEachPackageItem(parent, [&paths](QTreeWidgetItem *item) {
        paths << item->data(0, PackagePathRole).toString();
    });
    return paths;
}

// QAction::trigger() does nothing on a disabled action, so that case is reported as false instead
// of passing unnoticed.
bool TestSelection::trigger(const char *action)
{
    QAction *found = window->findChild<QAction *>(QLatin1String(action));
    if (!found || !found->isEnabled())
        return false;
    found->trigger();
    return true;
}

void TestSelection::emptyTree()
{
    // Lives through all three commands; its count is compared with 0 at the end, so a message box
    // raised for an empty tree would be noticed.
    ModalAnswerer answerer;
    auto *status = window->findChild<QStatusBar *>(QStringLiteral("statusBar"))
                       ->findChild<QLabel *>();
    const QString statusText = status->text();

    QVERIFY(walk(nullptr).isEmpty());
    // trigger() also requires the actions to be enabled, so they must stay available without any
    // package.
    for (const char *action : {"actionCurrent", "actionAll", "actionNone"}) {
        QVERIFY(trigger(action));
        QCOMPARE(tree->topLevelItemCount(), 0);
    }
    QCOMPARE(status->text(), statusText);
    QCOMPARE(answerer.count(), 0);
}

void TestSelection::bulkCommands_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("state");
    QTest::newRow("Install all") << "actionAll" << int(Qt::Checked);
    QTest::newRow("Uninstall all") << "actionNone" << int(Qt::Unchecked);
}

void TestSelection::bulkCommands()
{
    QFETCH(QString, action);
    QFETCH(int, state);
    QVERIFY(buildTree());

    // Start from a mix, so that every package item has to be rewritten one way or the other.
    QVERIFY(trigger("actionAll"));
    // With the tree sorted, this is build-tools;30.0.3. Install all then has one item to change,
    // and Uninstall all has the seven others.
    tree->topLevelItem(0)->child(0)->setCheckState(0, Qt::Unchecked);
    QVERIFY(trigger(qPrintable(action)));

    QCOMPARE(checkStates(tree), uniformStates(sdkPackages, Qt::CheckState(state)));
    QCOMPARE(groupsWithCheckState(tree), QStringList());
}

// actionCurrent has to work from both extremes: after Install all it must clear five packages, and
// after Uninstall all it must check three.
void TestSelection::noChangesAfterInstallAll()
{
    QVERIFY(buildTree());
    QVERIFY(trigger("actionAll"));
    QCOMPARE(checkStates(tree), uniformStates(sdkPackages, Qt::Checked));
    QVERIFY(trigger("actionCurrent"));
    QCOMPARE(checkStates(tree), installedStates(sdkPackages));

    QVERIFY(trigger("actionNone"));
    QVERIFY(trigger("actionCurrent"));
    QCOMPARE(checkStates(tree), installedStates(sdkPackages));
    QCOMPARE(groupsWithCheckState(tree), QStringList());
}

void TestSelection::walkOrder()
{
    QVERIFY(buildTree());
    // Siblings in tree order (sorted by their own component), each level before the next.
    QStringList expected{
        "build-tools;30.0.3",
        "build-tools;31.0.0",
        "emulator",
        "platform-tools",
        "platforms;android-30",
        "system-images;android-29;default;x86",
        "system-images;android-30;default;x86_64",
        "system-images;android-30;google_apis;x86_64",
    };
    // Whether the package "platform-tools" comes before the group "platforms" is the user's
    // collation's call: Windows, for one, passes over the hyphen.
    if (QStringLiteral("platform-tools").localeAwareCompare(QStringLiteral("platforms")) > 0)
        expected.swapItemsAt(3, 4);
    // sdkPackages names the android-29 image last and google_apis before default, so this order
    // can come from the tree's sorting but not from the listing.
    QCOMPARE(walk(nullptr), expected);
}

// One group holds its packages directly, the other has further groups in between. In both,
// packages outside the group must stay out of the result.
void TestSelection::walkOverOneGroup_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("flat group") << "build-tools"
                                << QStringList{"build-tools;30.0.3", "build-tools;31.0.0"};
    QTest::newRow("nested groups") << "system-images"
                                   << QStringList{"system-images;android-29;default;x86",
                                                  "system-images;android-30;default;x86_64",
                                                  "system-images;android-30;google_apis;x86_64"};
}

void TestSelection::walkOverOneGroup()
{
    QFETCH(QString, group);
    QFETCH(QStringList, expected);
    QVERIFY(buildTree());

    QTreeWidgetItem *parent = topLevelGroup(tree, group);
    QVERIFY(parent);
    // Collected first and checked afterwards, because a failing QVERIFY inside the lambda would
    // return from the lambda and not from the test.
    QList<QTreeWidgetItem *> handed;
    window->forEachPackageItem(parent, [&handed](QTreeWidgetItem *item) { handed << item; });

    QStringList paths;
    for (QTreeWidgetItem *item : qAsConst(handed)) {
        QVERIFY(item != parent);
        QVERIFY(isPackageItem(item));
        paths << item->data(0, PackagePathRole).toString();
    }
    QCOMPARE(paths, expected);
}

void TestSelection::walkHandsOverAPackageBeforeItsChildren()
{
    // The rebuild never nests under a package item, but the walk must not depend on that.
    const auto item = [](const QString &text, const QString &path) {
        auto *made = new QTreeWidgetItem(QStringList{text});
        if (!path.isEmpty())
            made->setData(0, PackagePathRole, path);
        return made;
    };
    // "tools" has a path and a child, so it is a package with a package below it; "extras" and
    // "google" get no path and count as groups.
    QTreeWidgetItem *parentPackage = item("tools", "tools");
    parentPackage->addChild(item("bin", "tools;bin"));
    QTreeWidgetItem *group = item("extras", QString());
    QTreeWidgetItem *inner = item("google", QString());
    inner->addChild(item("usb_driver", "extras;google;usb_driver"));
    group->addChild(inner);
    group->addChild(item("intel", "extras;intel"));
    tree->addTopLevelItem(parentPackage);
    tree->addTopLevelItem(group);

    QCOMPARE(walk(nullptr),
             (QStringList{"tools", "tools;bin", "extras;google;usb_driver", "extras;intel"}));
    // The starting item is left out even when it is itself a package.
    QCOMPARE(walk(parentPackage), QStringList{"tools;bin"});
}

// Built by hand, the tree can nest deeper than a rebuild ever makes it; the walk must still
// reach the bottom, in order, on any stack.
void TestSelection::walkThroughThirtyThousandLevels()
{
    const int levels = 30000;
    auto *top = new QTreeWidgetItem(QStringList{QStringLiteral("c0")});
    QTreeWidgetItem *parent = top;
    // The indexes run from 1 to 29999, so just 10000 and 20000 get a path. The other levels are
    // groups that the walk must pass through.
    for (int i = 1; i < levels; ++i) {
        auto *child = new QTreeWidgetItem(QStringList{QStringLiteral("c%1").arg(i)});
        if (i % 10000 == 0)
            child->setData(0, PackagePathRole, QStringLiteral("level %1").arg(i));
        parent->addChild(child);
        parent = child;
    }
    tree->addTopLevelItem(top);

    QCOMPARE(walk(nullptr), (QStringList{"level 10000", "level 20000"}));
    QCOMPARE(walk(top->child(0)), (QStringList{"level 10000", "level 20000"}));
    // The parent is now c29999, the deepest item, which has no children.
    QCOMPARE(walk(parent), QStringList());

    // Taken apart from the bottom: an item deletes its children by recursion.
    QCOMPARE(tree->takeTopLevelItem(0), top);
    // Each turn deletes the lowest item, by then without children, and steps up one level. It
    // stops with the top item childless, so deleting that does not recurse either.
    while (parent != top) {
        QTreeWidgetItem *up = parent->parent();
        delete up->takeChild(0);
        parent = up;
    }
    delete top;
}

void TestSelection::commandsWorkWhileScanning()
{
    sdk = std::make_unique<FakeSdk>();
    QVERIFY(sdk->isValid());
    sdk->setCatalogue(catalogueOf(sdkPackages));
    qputenv("ANDROID_SDK_HOME", sdk->root().toUtf8());
    // The new window replaces the one from init(), whose tree goes with it, hence the new lookup
    // on the next line.
    window = std::make_unique<MainWindow>();
    tree = window->findChild<QTreeWidget *>(QStringLiteral("packageTree"));
    auto *status = window->findChild<QStatusBar *>(QStringLiteral("statusBar"))
                       ->findChild<QLabel *>();
    // The first scan starts with the window, without a command, and must end before the delay is
    // set so that just the second run is held.
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Scan complete."), 30000);
    QCOMPARE(checkStates(tree), installedStates(sdkPackages));

    // Long enough to outlast the test; the window's destruction ends the tool.
    sdk->setControl(QStringLiteral("delay-ms"), QStringLiteral("120000"));
    QVERIFY(trigger("actionRescan"));
    // Run 1 was the scan at the start, run 2 is the rescan. Waiting for it makes sure that the
    // tool is really running before the commands are tried.
    QTRY_COMPARE_WITH_TIMEOUT(sdk->runCount(), 2, 30000);
    QCOMPARE(status->text(), QStringLiteral("Scanning..."));
    QVERIFY(!tree->isEnabled());

    // The tree is disabled for the user during the scan, but the actions must stay enabled and
    // still change the items.
    QVERIFY(trigger("actionAll"));
    QCOMPARE(checkStates(tree), uniformStates(sdkPackages, Qt::Checked));
    QVERIFY(trigger("actionCurrent"));
    QCOMPARE(checkStates(tree), installedStates(sdkPackages));
    QVERIFY(trigger("actionNone"));
    QCOMPARE(checkStates(tree), uniformStates(sdkPackages, Qt::Unchecked));
    QCOMPARE(status->text(), QStringLiteral("Scanning..."));
}

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
