/*
 * Feeds hand-made or recorded package listings to a window's finishScan() and checks the package
 * tree built from them. Each test opens a window of its own, so no state passes between tests.
 * Most listings come from blocks(), and the tree is read back either as a text dump or item by
 * item through its roles. Where an item must match its record, the same bytes also go through
 * parsePackageListing(), so both sides start from one listing.
 */
#include "app/mainwindow.h"
#include "listing/packagelisting.h"
#include "tree/packageroles.h"

#include "fakesdk.h"
#include "listingtext.h"
#include "windowdriver.h"

#include <QFileIconProvider>
#include <QSet>
#include <QtTest>

namespace {

// "path version [installed]" in, a listing of one block each out.
QByteArray blocks(const QList<QByteArray> &lines)
{
    QByteArray available;
    for (const QByteArray &line : lines) {
        // The split is on single blanks, so a path cannot hold one and a line needs at least two
        // fields. "platform-tools 25.0.4 i" gives three; the third counts by being there, whatever
        // its text.
        const QList<QByteArray> fields = line.split(' ');
        available += ListingText::block(fields.at(0), "Package " + fields.at(0), fields.at(1),
                                        fields.size() > 2 ? QByteArray("/sdk") : QByteArray())
            + '\n';
    }
    return ListingText::listing(QByteArray(), available);
}

} // namespace

class TestPackageTree : public QObject
{
    Q_OBJECT

private slots:
    void shape_data();
    void shape();
    void itemData();
    void packageItemTextsCanChange();
    void rebuildDiscardsUnappliedChanges();
    void finishedTreeIsReady();
    void recordedListingHasOneGroupPerPrefix();
    void deepPaths_data();
    void deepPaths();
};

void TestPackageTree::shape_data()
{
    QTest::addColumn<QByteArray>("output");
    // Expected trees are written as WindowDriver::dump() gives them: two blanks per level, a slash
    // after a group, and for a package its version in square brackets, then (x) when checked.
    QTest::addColumn<QString>("expected");

    QTest::newRow("group and package")
        << blocks({"build-tools;25.0.2 25.0.2", "build-tools;25.0.3 25.0.3", "platform-tools 25.0.4 i"})
        << "build-tools/\n  25.0.2 [25.0.2] ( )\n  25.0.3 [25.0.3] ( )\n"
           "platform-tools [25.0.4] (x)\n";
    QTest::newRow("four components: three nested groups")
        << blocks({"system-images;android-25;google_apis;x86 4"})
        << "system-images/\n  android-25/\n    google_apis/\n      x86 [4] ( )\n";
    // The input order is 9, 10, 3.6 and the order by value would be 3.6, 9, 10. The tree shows
    // neither, because rows with equal names are not sorted by version.
    QTest::newRow("two versions of one path stay in parser order")
        << blocks({"cmake 9", "cmake 10 i", "cmake 3.6"})
        << "cmake [10] (x)\ncmake [3.6] ( )\ncmake [9] ( )\n";
    QTest::newRow("a package and a group of the same name")
        << blocks({"foo 1", "foo;bar 2"}) << "foo [1] ( )\nfoo/\n  bar [2] ( )\n";
    QTest::newRow("equal components under different parents are different groups")
        << blocks({"a;x;p 1", "b;x;q 1"}) << "a/\n  x/\n    p [1] ( )\nb/\n  x/\n    q [1] ( )\n";
    QTest::newRow("path ending in a separator")
        << blocks({"extras; 1"}) << "extras/\n   [1] ( )\n";
    QTest::newRow("empty components are kept")
        << blocks({"a;;b 1"}) << "a/\n  /\n    b [1] ( )\n";
    // A package item has no group key, which an empty component must not take for one.
    QTest::newRow("empty component beside a package item")
        << blocks({"1 1", ";;Bb 1"}) << "/\n  /\n    Bb [1] ( )\n1 [1] ( )\n";
    QTest::newRow("numbers compare by value")
        << blocks({"build-tools;10.0.0 10.0.0", "build-tools;36.0.0 36.0.0",
                   "build-tools;9.0.0 9.0.0", "platforms;android-10 1", "platforms;android-36 1",
                   "platforms;android-9 1"})
        << "build-tools/\n  9.0.0 [9.0.0] ( )\n  10.0.0 [10.0.0] ( )\n  36.0.0 [36.0.0] ( )\n"
           "platforms/\n  android-9 [1] ( )\n  android-10 [1] ( )\n  android-36 [1] ( )\n";
    // The second numbers are 6, 22 and 30, so 3.6 comes first; read as decimal fractions, 3.6
    // would come last.
    QTest::newRow("each number of a version by value")
        << blocks({"cmake;3.22.1 3.22.1", "cmake;3.30.5 3.30.5", "cmake;3.6.4111459 3.6.4111459"})
        << "cmake/\n  3.6.4111459 [3.6.4111459] ( )\n  3.22.1 [3.22.1] ( )\n"
           "  3.30.5 [3.30.5] ( )\n";
    // The number decides before the case does: both 9s precede both 10s, and the lower-case name
    // goes first just between otherwise equal names.
    QTest::newRow("numbers and case together")
        << blocks({"android-10 1", "Android-9 1", "android-9 1", "Android-10 1"})
        << "android-9 [1] ( )\nAndroid-9 [1] ( )\nandroid-10 [1] ( )\nAndroid-10 [1] ( )\n";
    // By character code, Beta and Zeta would precede alpha. The one group comes first because of
    // its letter, not because it is a group.
    QTest::newRow("locale order: cases interleave, groups and packages together")
        << blocks({"Zeta 1", "alpha;x 1", "Beta 1", "gamma 1"})
        << "alpha/\n  x [1] ( )\nBeta [1] ( )\ngamma [1] ( )\nZeta [1] ( )\n";
    QTest::newRow("empty listing") << QByteArray() << QString();
}

void TestPackageTree::shape()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, expected);
    const auto window = WindowDriver::open(QByteArray());
    window->finishScan(output);
    QCOMPARE(WindowDriver::dump(WindowDriver::tree(*window)), expected);
}

void TestPackageTree::itemData()
{
    const auto window = WindowDriver::open(QByteArray());
    // Listed in reverse, so that tree order and parser order differ.
    const QByteArray output = blocks({"platforms;android-25 3 i", "platforms;android-24 2", "docs 1"});
    window->finishScan(output);
    const PackageList packages = parsePackageListing(output);
    QTreeWidget *tree = WindowDriver::tree(*window);

    // docs sorts before platforms, so the group is top-level item 1; its children are android-24
    // and then android-25.
    QTreeWidgetItem *group = tree->topLevelItem(1);
    QCOMPARE(group->text(0), QStringLiteral("platforms"));
    QCOMPARE(group->data(0, GroupKeyRole).toString(), QStringLiteral("platforms"));
    // A group carries a key but neither path nor index, which is how the two kinds of item are
    // told apart. Without a check state value it also gets no check box.
    QVERIFY(!group->data(0, PackagePathRole).isValid());
    QVERIFY(!group->data(0, PackageIndexRole).isValid());
    QVERIFY(!group->data(0, Qt::CheckStateRole).isValid());
    QVERIFY(group->toolTip(0).isEmpty());
    QVERIFY(!group->icon(0).isNull());
    QVERIFY(group->text(1).isEmpty() && group->text(2).isEmpty());

    QTreeWidgetItem *item = group->child(1);
    QCOMPARE(item->text(0), QStringLiteral("android-25"));
    QCOMPARE(item->text(1), QStringLiteral("3"));
    QCOMPARE(item->text(2), QStringLiteral("Package platforms;android-25"));
    QCOMPARE(item->toolTip(0), QStringLiteral("Component path: platforms;android-25"));
    QVERIFY(item->toolTip(1).isEmpty() && item->toolTip(2).isEmpty());
    QCOMPARE(item->data(0, PackagePathRole).toString(), QStringLiteral("platforms;android-25"));
    QVERIFY(!item->data(0, GroupKeyRole).isValid());
    QCOMPARE(item->checkState(0), Qt::Checked);
    QVERIFY(!item->icon(0).isNull());
    QVERIFY(item->flags() & Qt::ItemIsUserCheckable);
    QVERIFY(!(item->flags() & Qt::ItemIsAutoTristate));
    QCOMPARE(item->type(), int(QTreeWidgetItem::Type));

    // Every package item's index leads to its own record.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // A group gives an invalid value here, hence an empty string, and is passed over. The path
        // has to be tested first, since toInt() on an absent index would yield 0, which looks like
        // a usable index.
        const QString path = (*it)->data(0, PackagePathRole).toString();
        if (path.isEmpty())
            continue;
        const int index = (*it)->data(0, PackageIndexRole).toInt();
        QVERIFY(index >= 0 && index < packages.size());
        QCOMPARE(packages.at(index).path, path);
        QCOMPARE(packages.at(index).version, (*it)->text(1));
    }
    const QFileIconProvider icons;
    // QIcon has no comparison, so icons are drawn at 16 by 16 pixels and the images compared. The
    // last check makes sure that the folder and file icons differ at all; were they alike, the two
    // comparisons could not catch a swap.
    const auto image = [](const QIcon &icon) { return icon.pixmap(16, 16).toImage(); };
    QCOMPARE(image(group->icon(0)), image(icons.icon(QFileIconProvider::Folder)));
    QCOMPARE(image(item->icon(0)), image(icons.icon(QFileIconProvider::File)));
    QVERIFY(image(group->icon(0)) != image(item->icon(0)));
}

// Package items keep their texts outside the item's own store; a change made through the
// usual calls must still read back and reach the view, as for any item.
void TestPackageTree::packageItemTextsCanChange()
{
    const auto window = WindowDriver::open(QByteArray());
    window->finishScan(blocks({"docs 1", "emulator 2"}));
    QTreeWidget *tree = WindowDriver::tree(*window);
    QTreeWidgetItem *item = tree->topLevelItem(0);
    QCOMPARE(item->data(1, Qt::EditRole).toString(), QStringLiteral("1"));
    QList<QPair<QTreeWidgetItem *, int>> changed;
    // Connected after the tree is built, so the list holds just the changes made below.
    connect(tree, &QTreeWidget::itemChanged, this,
            [&changed](QTreeWidgetItem *changedItem, int column) {
                changed.append({changedItem, column});
            });

    item->setText(1, QStringLiteral("7"));
    QCOMPARE(item->text(1), QStringLiteral("7"));
    QCOMPARE(item->data(1, Qt::EditRole).toString(), QStringLiteral("7"));
    QCOMPARE(changed, (QList<QPair<QTreeWidgetItem *, int>>{{item, 1}}));
    item->setData(2, Qt::EditRole, QStringLiteral("edited"));
    QCOMPARE(item->text(2), QStringLiteral("edited"));
    // Read through the model, the way the view gets its text.
    QCOMPARE(tree->model()->index(0, 2).data().toString(), QStringLiteral("edited"));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.constLast(), qMakePair(item, 2));

    // The neighbour and the other columns are untouched.
    QCOMPARE(item->text(0), QStringLiteral("docs"));
    QCOMPARE(tree->topLevelItem(1)->text(1), QStringLiteral("2"));
    // A column the tree does not have is kept like any item keeps it.
    item->setText(3, QStringLiteral("extra"));
    QCOMPARE(item->text(3), QStringLiteral("extra"));
}

void TestPackageTree::rebuildDiscardsUnappliedChanges()
{
    const auto window = WindowDriver::open(QByteArray());
    const QByteArray output = blocks({"emulator 25 i", "tools 26"});
    window->finishScan(output);
    // Used again after the second scan, so the rebuild has to fill this same widget rather than
    // replace it.
    QTreeWidget *tree = WindowDriver::tree(*window);
    // Both boxes are flipped, one each way, so a state carried over in either direction would show
    // in the dump.
    tree->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    tree->topLevelItem(1)->setCheckState(0, Qt::Checked);
    window->finishScan(output);
    QCOMPARE(WindowDriver::dump(tree), QStringLiteral("emulator [25] (x)\ntools [26] ( )\n"));
}

void TestPackageTree::finishedTreeIsReady()
{
    const auto window = WindowDriver::open(QByteArray());
    // Scanning comes first so that the checks below show finishScan() ending that state, not
    // merely a window that never entered it.
    window->setUiState(MainWindow::Scanning);
    window->finishScan(blocks({"extras;google;usb_driver 11", "extras;android;m2repository 47"}));
    QTreeWidget *tree = WindowDriver::tree(*window);
    QCOMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    QVERIFY(tree->isEnabled());
    QVERIFY(WindowDriver::action(*window, "actionRescan")->isEnabled());
    QVERIFY(WindowDriver::action(*window, "actionApply_changes")->isEnabled());
    QVERIFY(WindowDriver::action(*window, "actionChoose_SDK")->isEnabled());
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->childCount() > 0)
            QVERIFY((*it)->isExpanded());
    // With sorting enabled, a later change to an item's text could move its row.
    QVERIFY(!tree->isSortingEnabled());
    // Columns 0 and 1 already fit their contents; column 2 is left to the header.
    for (int column : {0, 1}) {
        // Fitting a column that already fits leaves its width unchanged, so the widths before and
        // after are compared.
        const int width = tree->columnWidth(column);
        tree->resizeColumnToContents(column);
        QCOMPARE(tree->columnWidth(column), width);
    }
}

void TestPackageTree::recordedListingHasOneGroupPerPrefix()
{
    const auto window = WindowDriver::open(QByteArray());
    const QByteArray output = readTestData(QStringLiteral("listing-mac-2017-tools25.txt"));
    window->finishScan(output);
    QTreeWidget *tree = WindowDriver::tree(*window);

    int packageItems = 0;
    QSet<QString> groupPaths;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (!(*it)->data(0, PackagePathRole).toString().isEmpty()) {
            ++packageItems;
            continue;
        }
        // The prefix is rebuilt from the names up to the root, with a closing separator, as in
        // "extras;google;". A second item giving the same text means that one prefix got two
        // groups.
        QString path;
        for (QTreeWidgetItem *up = *it; up; up = up->parent())
            path.prepend(up->text(0) + QLatin1Char(';'));
        QVERIFY2(!groupPaths.contains(path), qPrintable(path));
        groupPaths.insert(path);
    }
    // One item per record, but for the records of the versions that updates name: those show
    // on their installed package's row.
    const PackageList records = parsePackageListing(output);
    // An installed record with update version 26 and an uninstalled record of the same path at
    // version 26 add one. Each match is a record without a row of its own. Comparing all pairs
    // makes the count independent of the records' order.
    int updates = 0;
    for (const PackageInfo &installed : records)
        for (const PackageInfo &record : records)
            updates += installed.installed && !record.installed && record.path == installed.path
                && record.version == installed.updateVersion;
    // Without a match in the recording, the count below would not test the merging.
    QVERIFY(updates > 0);
    QCOMPARE(packageItems, records.size() - updates);
    QVERIFY(groupPaths.contains(QStringLiteral("extras;m2repository;com;android;support;constraint;"
                                               "constraint-layout;")));
}

void TestPackageTree::deepPaths_data()
{
    QTest::addColumn<int>("components");
    QTest::addColumn<bool>("joined");
    // The count includes the package itself: 65 components are 64 groups and the package. With 66
    // there are 65 groups to fit into 64 levels, so c63 and c64 share the last one.
    QTest::newRow("64 levels of groups, one by one") << 65 << false;
    QTest::newRow("65 levels: the last two as one group") << 66 << true;
    QTest::newRow("30,000 components") << 30000 << true;
}

// Very deep paths are shown, and walked, without exhausting the stack, however the tree is
// used: painted, expanded and collapsed, selected in bulk, rebuilt.
void TestPackageTree::deepPaths()
{
    QFETCH(int, components);
    QFETCH(bool, joined);
    QStringList parts;
    for (int i = 0; i < components; ++i)
        parts << QStringLiteral("c%1").arg(i);
    const QString path = parts.join(QLatin1Char(';'));
    const QByteArray output = blocks({path.toUtf8() + " 1", "docs 2 i"});

    const auto window = WindowDriver::open(QByteArray());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->finishScan(output);
    QVERIFY(!window->grab().isNull());
    QCOMPARE(WindowDriver::status(*window),
             joined ? QStringLiteral("Scan complete. Package paths of more than 64 levels show "
                                     "their deeper levels as one group.")
                    : QStringLiteral("Scan complete."));

    QTreeWidget *tree = WindowDriver::tree(*window);
    QTreeWidgetItem *item = WindowDriver::packageItem(tree, path);
    QVERIFY(item);
    QCOMPARE(item->text(0), parts.constLast());
    QStringList groups;
    // Each name is put in front, so the list ends up in root-to-package order. A joined group's
    // key is its whole joined text, just as a single group's key is its name.
    for (QTreeWidgetItem *up = item->parent(); up; up = up->parent()) {
        groups.prepend(up->text(0));
        QCOMPARE(up->data(0, GroupKeyRole).toString(), up->text(0));
        QVERIFY(up->isExpanded());
    }
    QCOMPARE(groups.size(), 64);
    QCOMPARE(groups.mid(0, 63), parts.mid(0, 63));
    // With 65 components mid(63, 1) is c63 alone; with 66 it gives "c63;c64"; with 30,000 it gives
    // 29,936 names, c63 to c29998. The package's own name stays out of the group in each case.
    QCOMPARE(groups.constLast(), parts.mid(63, components - 64).join(QLatin1Char(';')));

    WindowDriver::trigger(*window, "actionCollapse_all");
    WindowDriver::trigger(*window, "actionExpand_all");
    QVERIFY(!window->grab().isNull());
    QStringList walked;
    window->forEachPackageItem(nullptr, [&walked](QTreeWidgetItem *found) {
        walked << found->data(0, PackagePathRole).toString();
    });
    // c0 sorts before docs, so the deep package is visited first; the groups in between are not
    // reported.
    QCOMPARE(walked, (QStringList{path, QStringLiteral("docs")}));
    WindowDriver::trigger(*window, "actionAll");
    QCOMPARE(item->checkState(0), Qt::Checked);

    // The second scan has to take down the deep tree as well as build it again. The item found
    // above is not used after this point.
    window->finishScan(output);
    QCOMPARE(tree->topLevelItemCount(), 2);
}

QTEST_MAIN(TestPackageTree)
#include "tst_packagetree.moc"
