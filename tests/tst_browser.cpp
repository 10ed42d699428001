/*
 * Drives the main window through its filter field, tree, actions and keyboard, and checks which
 * packages are shown, ticked, marked and counted. One fixed list of packages feeds a fresh window
 * before each test row, and the expected values are worked out from that same list. Helpers turn
 * the tree into plain text and into a map of path to check state, so a comparison covers the whole
 * tree at once. Tests that need the SDK tool itself call open(), which swaps in a window on a fake
 * SDK. On the way out the filter's animations must finish first, then the window goes, then the
 * SDK.
 */
#include "app/mainwindow.h"
#include "tree/pendingmarkdelegate.h"
#include "tree/packageroles.h"
#include "changes/applychangeswizard.h"

#include "catalogueentry.h"
#include "fakesdk.h"
#include "timeouts.h"
#include "modalanswerer.h"
#include "wizardsteps.h"
#include "windowdriver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileIconProvider>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStandardItemModel>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The path comes first and the installed flag last. Expected values further down are counted from
// this list: 9 packages, 4 installed and 5 not, hence "4 to remove" and "5 to install". The path
// components make 7 groups, so the whole tree has 16 lines. Adding or changing an entry means
// going through those literals again.
const QList<CatalogueEntry> entries{
    {"build-tools;34.0.0", "34.0.0", "Android SDK Build-Tools 34", true},
    {"build-tools;35.0.0", "35.0.0", "Android SDK Build-Tools 35", false},
    {"emulator", "35.2.10", "Android Emulator", true},
    {"ndk;26.3.11579264", "26.3.11579264", "NDK (Side by side) 26.3.11579264", false},
    {"platform-tools", "35.0.2", "Android SDK Platform-Tools", true},
    {"platforms;android-34", "3", "Android SDK Platform 34", false},
    {"platforms;android-35", "2", "Android SDK Platform 35", false},
    {"system-images;android-35;google_apis;x86_64", "9",
     "Google APIs Intel x86_64 Atom System Image", true},
    {"system-images;android-35;google_apis_playstore;x86_64", "9",
     "Google Play Intel x86_64 Atom System Image", false},
};

// Tells packages from groups by the path stored in column 0. A group has none, and the missing
// value reads as an empty string.
bool isPackageItem(const QTreeWidgetItem *item)
{
    return !item->data(0, PackagePathRole).toString().isEmpty();
}

// Whether the user sees the item: neither it nor a group above it is hidden.
bool isVisible(const QTreeWidgetItem *item)
{
    // An item's own hidden flag says nothing of its ancestors, hence the walk up to the top level.
    // Collapsed groups are not looked at, so an item inside a closed group still counts as
    // visible, as does a null item.
    for (; item; item = item->parent())
        if (item->isHidden())
            return false;
    return true;
}

// Appends the item's line and then its children's, two more spaces in for each level. With the
// filter on "ndk" this gives "ndk/" and below it "  26.3.11579264".
void dumpShown(const QTreeWidgetItem *item, int depth, QString *out)
{
    // Leaving here drops the whole subtree, so children of a hidden group don't appear even if
    // their own flag says shown.
    if (item->isHidden())
        return;
    *out += QString(depth * 2, QLatin1Char(' ')) + item->text(0)
        + (isPackageItem(item) ? QString() : QStringLiteral("/")) + QLatin1Char('\n');
    for (int i = 0; i < item->childCount(); ++i)
        dumpShown(item->child(i), depth + 1, out);
}

// The shown part of the tree: one line per item, indented by depth, groups with a '/'.
QString shownTree(const QTreeWidget *tree)
{
    QString out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        dumpShown(tree->topLevelItem(i), 0, &out);
    return out;
}

// Finds hidden and collapsed items too, which lets tests tick packages the filter has put out of
// sight. The result is null for an unknown path, and callers use it unchecked, so the path must be
// one from the list.
QTreeWidgetItem *itemOf(const QTreeWidget *tree, const QString &path)
{
    // The iterator takes a non-const tree; nothing is changed through it.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        if ((*it)->data(0, PackagePathRole).toString() == path)
            return *it;
    return nullptr;
}

// Maps each package path to its box, hidden packages included and groups left out. That is how the
// tests notice a change to something the filter hides.
QMap<QString, int> checkStates(const QTreeWidget *tree)
{
    QMap<QString, int> states;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        if (isPackageItem(*it))
            states.insert((*it)->data(0, PackagePathRole).toString(), (*it)->checkState(0));
    return states;
}

// The state with nothing pending: a box is ticked exactly when its package is installed. Tests
// take this map and alter the entries they expect to differ.
QMap<QString, int> installedStates()
{
    QMap<QString, int> states;
    for (const CatalogueEntry &entry : entries)
        states.insert(entry.path, entry.installed ? Qt::Checked : Qt::Unchecked);
    return states;
}

// A package row with its box checked and the pending change given, as the tree's items
// present it to the delegate.
std::unique_ptr<QStandardItemModel> packageRow(int change)
{
    // The path, pending change, icon and check box sit on column 0 alone. A delegate that is to
    // mark columns 1 and 2 as well has to look the change up in the row's first cell.
    auto model = std::make_unique<QStandardItemModel>(1, 3);
    auto *name = new QStandardItem(QStringLiteral("android-34"));
    name->setData(QStringLiteral("platforms;android-34"), PackagePathRole);
    name->setData(change, PendingChangeRole);
    name->setData(QFileIconProvider().icon(QFileIconProvider::File), Qt::DecorationRole);
    name->setData(Qt::Checked, Qt::CheckStateRole);
    name->setFlags(name->flags() | Qt::ItemIsUserCheckable);
    // The model takes ownership of the items, so the returned pointer is all a caller has to keep,
    // for as long as it uses an index of the model.
    model->setItem(0, 0, name);
    model->setItem(0, 1, new QStandardItem(QStringLiteral("3")));
    model->setItem(0, 2, new QStandardItem(QStringLiteral("Android SDK Platform 34")));
    return model;
}

// Takes font, palette and state from the tree, then fixes the icon size and a 240 by 24 cell at
// the origin. With the same geometry every time, two results differ just by what the delegate did.
QStyleOptionViewItem cellOption(const QTreeWidget *tree)
{
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.decorationSize = QSize(16, 16);
    option.rect = QRect(0, 0, 240, 24);
    return option;
}

// One cell of that row as the tree's delegate paints it.
QImage paintedCell(const QTreeWidget *tree, int change, int column)
{
    const auto model = packageRow(change);
    const QStyleOptionViewItem option = cellOption(tree);
    // The image is as large as the cell, and both start at 0,0, so nothing painted inside the cell
    // is lost.
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Without the fill, two paintings of the same cell could
    // compare as different.
    image.fill(Qt::white);
    QPainter painter(&image);
    tree->itemDelegate()->paint(&painter, option, model->index(0, column));
    return image;
}

// What the delegate makes of a cell's option: the font and icon it paints with.
class DelegateProbe : public PendingMarkDelegate
{
public:
    // The row's model ends with this call, so callers should read values the option holds itself,
    // such as the font and icon, and not go back to the model through it.
    QStyleOptionViewItem option(const QTreeWidget *tree, int change, int column) const
    {
        const auto model = packageRow(change);
        QStyleOptionViewItem made = cellOption(tree);
        initStyleOption(&made, model->index(0, column));
        return made;
    }

    // The size asked for by the first cell, the one that carries the icon and the box.
    QSize hint(const QTreeWidget *tree, int change) const
    {
        const auto model = packageRow(change);
        return sizeHint(cellOption(tree), model->index(0, 0));
    }
};

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared. A
// slot ending in _data supplies the rows for the slot named before the suffix, and init() and
// cleanup() run around each row, so no ticks or filter text carry over from one to the next.
class TestBrowser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void form();
    void filter_data();
    void filter();
    void typedStepByStep_data();
    void typedStepByStep();
    void selectActsOnShownPackagesOnly_data();
    void selectActsOnShownPackagesOnly();
    void hiddenChangesAreApplied();
    void rescanKeepsTheFilter();
    void pendingCounts();
    void pendingMarks();
    void spaceTogglesOnEveryColumn_data();
    void spaceTogglesOnEveryColumn();
    void enterOpensAndClosesGroups();
    void findAndLeaveTheFilter();
    void tabReachesToolBarFilterAndTree();

private:
    void open();
    // Looked up anew at each call, so it stays right after open() has replaced the window.
    QLineEdit *filterEdit() const { return window->findChild<QLineEdit *>("filterEdit"); }
    QString summary() const { return window->findChild<QLabel *>("summaryLabel")->text(); }
    QTreeWidget *tree() const { return WindowDriver::tree(*window); }
    void showActive();
    void settleClearButton();

    // Left to themselves, members are destroyed in reverse order, the SDK before the window that
    // works on it. cleanup() therefore resets both by hand, window first, and open() also drops
    // the old window before it makes an SDK.
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<FakeSdk> sdk;
};

void TestBrowser::init()
{
    // The listing is handed straight to finishScan(), so these tests need no tool run and no
    // waiting for one.
    window = WindowDriver::open(QByteArray());
    window->finishScan(listingOf(entries));
    // Starting from anything but the installed state would make the later counts meaningless, so
    // it is checked before each test.
    QCOMPARE(checkStates(tree()), installedStates());
}

void TestBrowser::cleanup()
{
    // Has to come before the reset, since it looks for the filter field inside the window.
    settleClearButton();
    window.reset();
    sdk.reset();
}

// A window on a fake SDK whose tool lists the entries, after its first listing.
void TestBrowser::open()
{
    window.reset();
    sdk = std::make_unique<FakeSdk>();
    QVERIFY(sdk->isValid());
    // The catalogue has to be in place before the window opens, because the window's first listing
    // reads it.
    sdk->setCatalogue(catalogueOf(entries));
    window = WindowDriver::open(sdk->root().toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), QStringLiteral("Scan complete."),
                              runTimeout);
}

// Qt fades the field's clear button in and out with animations that free themselves, deferred,
// only once they have run to their end; one cut short by the window's end stays for the leak
// check. They are let run out.
void TestBrowser::settleClearButton()
{
    // The buttons inside the field are found by type, and those that fade are told apart by having
    // an "opacity" property. The fade ends at 1 with text in the field and at 0 without.
    const auto buttons = filterEdit()->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        if (button->property("opacity").isValid())
            QTRY_COMPARE(button->property("opacity").toReal(),
                         filterEdit()->text().isEmpty() ? 0.0 : 1.0);
    }
    // Deferred deletions wait for control to return to the event loop. Sending them here frees the
    // finished animations at once, while the window still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestBrowser::showActive()
{
    // Qt reports a focus widget only for an active window, so tests that send keys by focus or
    // compare focusWidget() have to call this first.
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TestBrowser::form()
{
    QLineEdit *edit = filterEdit();
    QVERIFY(edit);
    QVERIFY(!edit->placeholderText().isEmpty());
    QVERIFY(edit->isClearButtonEnabled());
    QVERIFY(edit->isEnabled());
    auto *layout = window->findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    int row = -1;
    int column = -1;
    int span = 0;
    // Both spans go into the same variable because neither is used.
    layout->getItemPosition(layout->indexOf(tree()), &row, &column, &span, &span);
    QCOMPARE(row, 1);
    QCOMPARE(column, 0);
    // The positions below mean something only after the layout has run, which showing the window
    // brings about. mapTo() puts both widgets into the window's coordinates, so their heights can
    // be compared.
    showActive();
    QVERIFY(edit->mapTo(window.get(), QPoint()).y() < tree()->mapTo(window.get(), QPoint()).y());

    // The summary comes after the status line, and the status line stays first.
    const auto labels = window->statusBar()->findChildren<QLabel *>();
    // findChildren() returns the labels in child order, which needn't be their order on screen.
    // The x positions are compared for that reason.
    QVERIFY(labels.size() >= 2);
    QCOMPARE(labels.at(0)->text(), QStringLiteral("Scan complete."));
    QCOMPARE(labels.at(1)->objectName(), QStringLiteral("summaryLabel"));
    QVERIFY(labels.at(0)->x() < labels.at(1)->x());
    QCOMPARE(summary(), QString());
}

void TestBrowser::filter_data()
{
    // The expected text has the format of shownTree(): two spaces per level, a '/' after a group
    // and a line break after each line. An empty string stands for a tree with nothing shown.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("installedOnly");
    QTest::addColumn<QString>("expected");

    // The text is also the beginning of the google_apis_playstore path, so two packages match and
    // not one.
    QTest::newRow("path with ';'")
        << "android-35;google_apis" << false
        << "system-images/\n  android-35/\n    google_apis/\n      x86_64\n"
           "    google_apis_playstore/\n      x86_64\n";
    QTest::newRow("path with '/'") << "platforms/android-34" << false
                                   << "platforms/\n  android-34\n";
    QTest::newRow("last component") << "26.3.1157" << false << "ndk/\n  26.3.11579264\n";
    QTest::newRow("description") << "Side by side" << false << "ndk/\n  26.3.11579264\n";
    QTest::newRow("case") << "EMULATOR" << false << "emulator\n";
    QTest::newRow("no match") << "android-99" << false << "";
    QTest::newRow("a group with one matching child")
        << "build-tools;35" << false << "build-tools/\n  35.0.0\n";
    // Four packages remain, and the groups ndk and platforms go with their last shown child.
    QTest::newRow("installed only")
        << "" << true
        << "build-tools/\n  34.0.0\nemulator\nplatform-tools\nsystem-images/\n  android-35/\n"
           "    google_apis/\n      x86_64\n";
    // Both conditions must hold: "build" alone matches 34.0.0 and 35.0.0, and of these only 34.0.0
    // is installed.
    QTest::newRow("installed only and a text") << "build" << true << "build-tools/\n  34.0.0\n";
}

void TestBrowser::filter()
{
    QFETCH(QString, text);
    QFETCH(bool, installedOnly);
    QFETCH(QString, expected);
    // Ticks made before stay whatever the filter hides.
    itemOf(tree(), "emulator")->setCheckState(0, Qt::Unchecked);
    // One removal and one installation are now pending. The summary must go on counting both,
    // whichever of the two packages the filter hides.
    itemOf(tree(), "platforms;android-35")->setCheckState(0, Qt::Checked);
    QMap<QString, int> states = installedStates();
    states["emulator"] = Qt::Unchecked;
    states["platforms;android-35"] = Qt::Checked;
    // With the groups closed beforehand, finding them open later shows that the filter opened
    // them.
    WindowDriver::trigger(*window, "actionCollapse_all");

    // Typing changes the text one character at a time, so the filter passes through each prefix.
    // The second round further down sets the whole text at once and must end with the same tree.
    QTest::keyClicks(filterEdit(), text);
    if (installedOnly)
        WindowDriver::trigger(*window, "actionInstalled_only");
    QCOMPARE(shownTree(tree()), expected);
    QCOMPARE(checkStates(tree()), states);
    // The groups of what is shown are open.
    for (QTreeWidgetItemIterator it(tree()); *it; ++it)
        if (!isPackageItem(*it) && isVisible(*it))
            QVERIFY2((*it)->isExpanded(), qPrintable((*it)->text(0)));
    // The pattern counts lines that don't end in '/', which are the packages. For "build-tools/\n
    // 35.0.0\n" it finds one, giving "1 of 9 packages shown; 1 to remove, 1 to install".
    QTRY_COMPARE(summary(), QStringLiteral("%1 of %2 packages shown; 1 to remove, 1 to install")
                                .arg(expected.count(QRegularExpression("[^/]\n")))
                                .arg(entries.size()));

    // Taken back, the whole tree shows again.
    filterEdit()->clear();
    // Triggering a checkable action flips it, so the second trigger switches off what the first
    // switched on.
    if (installedOnly)
        WindowDriver::trigger(*window, "actionInstalled_only");
    // 9 packages and 7 groups.
    QCOMPARE(shownTree(tree()).count(QLatin1Char('\n')), 16);
    QCOMPARE(checkStates(tree()), states);
    QCOMPARE(summary(), QStringLiteral("1 to remove, 1 to install"));

    // Set again after the groups were closed, the filter opens them again.
    WindowDriver::trigger(*window, "actionCollapse_all");
    filterEdit()->setText(text);
    WindowDriver::action(*window, "actionInstalled_only")->setChecked(installedOnly);
    QCOMPARE(shownTree(tree()), expected);
    for (QTreeWidgetItemIterator it(tree()); *it; ++it)
        if (!isPackageItem(*it) && isVisible(*it))
            QVERIFY2((*it)->isExpanded(), qPrintable((*it)->text(0)));
}

void TestBrowser::typedStepByStep_data()
{
    // A text ending in "installed" is a command: "+installed" switches that filter on and
    // "-installed" off. Other strings replace the text of the field.
    QTest::addColumn<QStringList>("texts");
    // Each text here extends the one before, and in the next row each is a beginning of the one
    // before. Matches can thus drop out step by step or have to come back.
    QTest::newRow("typed on") << QStringList{"a", "an", "and", "andr", "android-3", "android-35;g"};
    QTest::newRow("taken back") << QStringList{"android-35;g", "android-35", "android", "an", "a"};
    QTest::newRow("a word added and replaced")
        << QStringList{"android", "android 34", "android 35", "android 3"};
    // The empty text in the middle brings the whole tree back before the next text narrows it
    // again.
    QTest::newRow("to nothing and back") << QStringList{"ndk", "nd", "", "pl", "platforms/"};
    QTest::newRow("with installed only")
        << QStringList{"android", "+installed", "android-3", "-installed", "andr", "+installed"};
}

// However the text got there, the tree shows what that text alone shows.
void TestBrowser::typedStepByStep()
{
    QFETCH(QStringList, texts);
    bool installedOnly = false;
    for (const QString &text : qAsConst(texts)) {
        if (text.endsWith(QLatin1String("installed"))) {
            installedOnly = text.startsWith(QLatin1Char('+'));
            WindowDriver::action(*window, "actionInstalled_only")->setChecked(installedOnly);
        } else {
            filterEdit()->setText(text);
        }
    }
    const QString typed = shownTree(tree());
    // The summary may follow the tree with a delay, so it is waited for before it is read. No box
    // is ticked in this test, so an empty summary is right only when neither filter is on.
    QTRY_VERIFY(!summary().isEmpty() || (filterEdit()->text().isEmpty() && !installedOnly));
    const QString typedSummary = summary();

    // The reference is a second window that gets the final text and switch in one step, with no
    // earlier filter to carry anything over from.
    const auto fresh = WindowDriver::open(QByteArray());
    fresh->finishScan(listingOf(entries));
    fresh->findChild<QLineEdit *>("filterEdit")->setText(filterEdit()->text());
    WindowDriver::action(*fresh, "actionInstalled_only")->setChecked(installedOnly);
    QCOMPARE(typed, shownTree(WindowDriver::tree(*fresh)));
    QTRY_COMPARE(fresh->findChild<QLabel *>("summaryLabel")->text(), typedSummary);
}

void TestBrowser::selectActsOnShownPackagesOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("installedOnly");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("changed");

    // "platform" shows platform-tools as well. It is installed and already ticked, so "Install
    // all" leaves it as it was and it isn't listed as changed.
    QTest::newRow("Install all, shown ones")
        << "platform" << false << "actionAll"
        << QStringList{"platforms;android-34", "platforms;android-35"};
    // build-tools;35.0.0 is shown too, but its box is already empty, so one package changes.
    QTest::newRow("Uninstall all, shown ones")
        << "build-tools" << false << "actionNone" << QStringList{"build-tools;34.0.0"};
    QTest::newRow("Uninstall all, installed only")
        << "" << true << "actionNone"
        << QStringList{"build-tools;34.0.0", "emulator", "platform-tools",
                       "system-images;android-35;google_apis;x86_64"};
    QTest::newRow("a filter that shows nothing") << "zzz" << false << "actionAll" << QStringList{};
}

void TestBrowser::selectActsOnShownPackagesOnly()
{
    QFETCH(QString, text);
    QFETCH(bool, installedOnly);
    QFETCH(QString, action);
    QFETCH(QStringList, changed);
    filterEdit()->setText(text);
    WindowDriver::action(*window, "actionInstalled_only")->setChecked(installedOnly);
    // A hidden change of the user's own, which the command must leave alone.
    itemOf(tree(), "ndk;26.3.11579264")->setCheckState(0, Qt::Checked);
    // Guards the test itself: a row whose filter showed the ndk package would prove nothing about
    // hidden ones. In the installed-only row it also shows that a tick doesn't make a package
    // count as installed.
    QVERIFY(!isVisible(itemOf(tree(), "ndk;26.3.11579264")));

    WindowDriver::trigger(*window, action.toLatin1().constData());
    QMap<QString, int> expected = installedStates();
    expected["ndk;26.3.11579264"] = Qt::Checked;
    for (const QString &path : qAsConst(changed))
        expected[path] = action == QLatin1String("actionAll") ? Qt::Checked : Qt::Unchecked;
    QCOMPARE(checkStates(tree()), expected);

    // "No changes" takes back the shown ones only, too.
    WindowDriver::trigger(*window, "actionCurrent");
    // The shown packages are back at their installed state, while the hidden ndk tick is still
    // pending.
    expected = installedStates();
    expected["ndk;26.3.11579264"] = Qt::Checked;
    QCOMPARE(checkStates(tree()), expected);

    // Without a filter the commands reach every package again.
    filterEdit()->clear();
    WindowDriver::action(*window, "actionInstalled_only")->setChecked(false);
    WindowDriver::trigger(*window, "actionCurrent");
    QCOMPARE(checkStates(tree()), installedStates());
}

// Leaves one removal and one installation hidden behind a filter, applies the changes, and then
// asks the fake SDK whether both took place.
void TestBrowser::hiddenChangesAreApplied()
{
    open();
    // Created before the wizard opens, so that the zero count below covers the whole run and shows
    // that no message box needed an answer.
    ModalAnswerer answerer;
    itemOf(tree(), "emulator")->setCheckState(0, Qt::Unchecked);
    itemOf(tree(), "ndk;26.3.11579264")->setCheckState(0, Qt::Checked);
    filterEdit()->setText(QStringLiteral("platforms"));
    QVERIFY(!isVisible(itemOf(tree(), "emulator")));
    QVERIFY(!isVisible(itemOf(tree(), "ndk;26.3.11579264")));

    WindowDriver::trigger(*window, "actionApply_changes");
    // The wizard belongs to the window and may be deleted once it finishes; a QPointer then turns
    // null instead of dangling.
    QPointer<ApplyChangesWizard> wizard = window->findChild<ApplyChangesWizard *>();
    QVERIFY(wizard);
    QVERIFY(goToProgressPage(wizard.data(), runTimeout));
    QTRY_VERIFY_WITH_TIMEOUT(wizard->button(QWizard::FinishButton)->isEnabled(), runTimeout);
    QCOMPARE(answerer.count(), 0);
    // One of the three tool runs is the listing open() waited for, which leaves two for applying
    // the changes.
    QCOMPARE(sdk->runCount(), 3);
    QVERIFY(!sdk->isInstalled("emulator", "35.2.10"));
    QVERIFY(sdk->isInstalled("ndk;26.3.11579264", "26.3.11579264"));
    wizard->button(QWizard::FinishButton)->click();
    // The status can still read "Scan complete." from the first listing, so the fourth run is
    // awaited before the status is. In the other order the test could go on before the new listing
    // had begun.
    QTRY_COMPARE_WITH_TIMEOUT(sdk->runCount(), 4, runTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), QStringLiteral("Scan complete."),
                              runTimeout);
    QCOMPARE(filterEdit()->text(), QStringLiteral("platforms"));
}

void TestBrowser::rescanKeepsTheFilter()
{
    open();
    // Written with '/', the text has to match the paths stored with ';'. Of the two build-tools
    // packages the installed one stays, and the unticked emulator is counted although it is
    // hidden.
    filterEdit()->setText(QStringLiteral("build-tools/"));
    WindowDriver::trigger(*window, "actionInstalled_only");
    itemOf(tree(), "emulator")->setCheckState(0, Qt::Unchecked);
    QTRY_COMPARE(summary(), QStringLiteral("1 of 9 packages shown; 1 to remove"));

    WindowDriver::trigger(*window, "actionRescan");
    // Seeing the scan start rules out that the wait below is satisfied by the message of the
    // earlier scan.
    QCOMPARE(WindowDriver::status(*window), QStringLiteral("Scanning..."));
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), QStringLiteral("Scan complete."),
                              runTimeout);
    QCOMPARE(filterEdit()->text(), QStringLiteral("build-tools/"));
    QVERIFY(WindowDriver::action(*window, "actionInstalled_only")->isChecked());
    QCOMPARE(shownTree(tree()), QStringLiteral("build-tools/\n  34.0.0\n"));
    // The rescan discarded the untick, and the count says so.
    QCOMPARE(checkStates(tree()), installedStates());
    QTRY_COMPARE(summary(), QStringLiteral("1 of 9 packages shown"));
}

void TestBrowser::pendingCounts()
{
    // Looks the item up by path each time, so no item pointer is kept across the new listing near
    // the end.
    const auto tick = [this](const char *path, Qt::CheckState state) {
        itemOf(tree(), QString::fromLatin1(path))->setCheckState(0, state);
    };
    tick("ndk;26.3.11579264", Qt::Checked);
    QTRY_COMPARE(summary(), QStringLiteral("1 to install"));
    tick("emulator", Qt::Unchecked);
    QTRY_COMPARE(summary(), QStringLiteral("1 to remove, 1 to install"));
    tick("ndk;26.3.11579264", Qt::Unchecked);
    QTRY_COMPARE(summary(), QStringLiteral("1 to remove"));

    WindowDriver::trigger(*window, "actionAll");
    // "Install all" also ticks the emulator again, so the removal vanishes and the 5 packages not
    // installed remain. "Uninstall all" then empties every box, which leaves the 4 installed ones
    // to remove.
    QTRY_COMPARE(summary(), QStringLiteral("5 to install"));
    WindowDriver::trigger(*window, "actionNone");
    QTRY_COMPARE(summary(), QStringLiteral("4 to remove"));
    WindowDriver::trigger(*window, "actionCurrent");
    QTRY_COMPARE(summary(), QString());

    // A new listing discards what was pending, and the count with it.
    WindowDriver::trigger(*window, "actionAll");
    QTRY_COMPARE(summary(), QStringLiteral("5 to install"));
    window->finishScan(listingOf(entries));
    QTRY_COMPARE(summary(), QString());
    // Shows that counting still works on the items of the new listing.
    tick("platform-tools", Qt::Unchecked);
    QTRY_COMPARE(summary(), QStringLiteral("1 to remove"));
}

void TestBrowser::pendingMarks()
{
    QTreeWidgetItem *installed = itemOf(tree(), "emulator");
    QTreeWidgetItem *available = itemOf(tree(), "platforms;android-34");
    QCOMPARE(installed->data(0, PendingChangeRole).toInt(), int(NoChange));
    QCOMPARE(available->data(0, PendingChangeRole).toInt(), int(NoChange));
    // Groups carry no pending change at all, not even NoChange.
    QVERIFY(!available->parent()->data(0, PendingChangeRole).isValid());
    // The same kind of click means opposite things: emptying the box of an installed package is a
    // removal, ticking one that isn't installed is an installation.
    installed->setCheckState(0, Qt::Unchecked);
    available->setCheckState(0, Qt::Checked);
    QCOMPARE(installed->data(0, PendingChangeRole).toInt(), int(PendingRemoval));
    QCOMPARE(available->data(0, PendingChangeRole).toInt(), int(PendingInstallation));
    WindowDriver::trigger(*window, "actionCurrent");
    QCOMPARE(installed->data(0, PendingChangeRole).toInt(), int(NoChange));
    QCOMPARE(available->data(0, PendingChangeRole).toInt(), int(NoChange));
    // The items' own data stay as they are: the mark is the delegate's drawing only.
    QVERIFY(!available->data(0, Qt::FontRole).isValid());

    // Drawn with the box as it is, a pending row is bold on every column...
    const DelegateProbe probe;
    // The change is passed to the probe's own row and not taken from the tree, so the tree's items
    // needn't be pending here.
    for (int column = 0; column < 3; ++column) {
        QVERIFY(!probe.option(tree(), NoChange, column).font.bold());
        QVERIFY(probe.option(tree(), PendingInstallation, column).font.bold());
        QVERIFY(probe.option(tree(), PendingRemoval, column).font.bold());
    }
    // ...and its icon says which way it goes.
    const QImage plain = paintedCell(tree(), NoChange, 0);
    const QImage installation = paintedCell(tree(), PendingInstallation, 0);
    const QImage removal = paintedCell(tree(), PendingRemoval, 0);
    QVERIFY(installation != plain);
    QVERIFY(removal != plain);
    QVERIFY(installation != removal);
    // Equal cache keys mean the same icon, so a pending change leaves the version column's icon
    // alone.
    QCOMPARE(probe.option(tree(), NoChange, 1).icon.cacheKey(),
             probe.option(tree(), PendingInstallation, 1).icon.cacheKey());
    // A mark never asks for more room than the row had, so no text is cut short by it.
    QCOMPARE(probe.hint(tree(), PendingInstallation), probe.hint(tree(), NoChange));
    // The tree paints with this delegate.
    QVERIFY(dynamic_cast<PendingMarkDelegate *>(tree()->itemDelegate()));
}

void TestBrowser::spaceTogglesOnEveryColumn_data()
{
    // The column is that of the current cell. Qt by itself toggles a box with Space just when the
    // current cell holds it, here column 0, so the other two rows test what the window adds.
    QTest::addColumn<int>("column");
    QTest::newRow("Package") << 0;
    QTest::newRow("Version") << 1;
    QTest::newRow("Description") << 2;
}

void TestBrowser::spaceTogglesOnEveryColumn()
{
    QFETCH(int, column);
    showActive();
    QTreeWidgetItem *item = itemOf(tree(), "emulator");
    tree()->setFocus();
    tree()->setCurrentItem(item, column);
    QCOMPARE(tree()->currentColumn(), column);

    // Two presses take the emulator from installed to pending removal and back, and the summary is
    // empty again.
    QTest::keyClick(tree(), Qt::Key_Space);
    QCOMPARE(item->checkState(0), Qt::Unchecked);
    QTRY_COMPARE(summary(), QStringLiteral("1 to remove"));
    QTest::keyClick(tree(), Qt::Key_Space);
    QCOMPARE(item->checkState(0), Qt::Checked);
    QTRY_COMPARE(summary(), QString());

    // On a group, Space changes nothing.
    tree()->setCurrentItem(itemOf(tree(), "build-tools;34.0.0")->parent(), column);
    QTest::keyClick(tree(), Qt::Key_Space);
    // Comparing the whole map catches a Space on the group that would have reached its children.
    QCOMPARE(checkStates(tree()), installedStates());
}

void TestBrowser::enterOpensAndClosesGroups()
{
    showActive();
    QTreeWidgetItem *group = itemOf(tree(), "build-tools;34.0.0")->parent();
    tree()->setFocus();
    tree()->setCurrentItem(group, 2);
    // Groups are open after a scan, so the first key has to close this one and the second opens
    // it.
    QVERIFY(group->isExpanded());
    QTest::keyClick(tree(), Qt::Key_Return);
    QVERIFY(!group->isExpanded());
    // The keypad's Enter is a different key code from Return and needs its own check.
    QTest::keyClick(tree(), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(group->isExpanded());

    // On a package, Enter leaves the box alone.
    tree()->setCurrentItem(itemOf(tree(), "emulator"), 0);
    QTest::keyClick(tree(), Qt::Key_Return);
    QCOMPARE(checkStates(tree()), installedStates());
}

// Walks the keyboard path from tree to filter and back, each step relying on the focus and text
// the one before left.
void TestBrowser::findAndLeaveTheFilter()
{
    showActive();
    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), filterEdit());

    QTest::keyClicks(filterEdit(), QStringLiteral("platforms"));
    QCOMPARE(shownTree(tree()), QStringLiteral("platforms/\n  android-34\n  android-35\n"));
    // Typing started the clear button's fade-in. It is let finish before Escape, further down,
    // starts the fade the other way.
    settleClearButton();
    // Enter goes on to the first package shown, ready for Space.
    QTest::keyClick(filterEdit(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), tree());
    // The group "platforms" comes first in the tree but is passed over, because Space does nothing
    // on a group.
    QCOMPARE(tree()->currentItem(), itemOf(tree(), "platforms;android-34"));
    QTest::keyClick(tree(), Qt::Key_Space);
    QCOMPARE(tree()->currentItem()->checkState(0), Qt::Checked);

    // Ctrl+F again selects the text; Esc clears it, and Esc once more goes back to the tree.
    QTest::keyClick(tree(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(filterEdit()->selectedText(), QStringLiteral("platforms"));
    // The first Escape finds text and clears it, keeping the focus. The second finds the field
    // empty and so leaves it.
    QTest::keyClick(filterEdit(), Qt::Key_Escape);
    QCOMPARE(filterEdit()->text(), QString());
    QCOMPARE(shownTree(tree()).count(QLatin1Char('\n')), 16);
    QCOMPARE(QApplication::focusWidget(), filterEdit());
    QTest::keyClick(filterEdit(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), tree());
}

void TestBrowser::tabReachesToolBarFilterAndTree()
{
    showActive();
    auto *toolBar = window->findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    QList<QWidget *> expected;
    const auto actions = toolBar->actions();
    // Buttons the tool bar has no room for wait in its extension menu, out of reach of Tab.
    for (QAction *action : actions) {
        QWidget *button = toolBar->widgetForAction(action);
        // Separators have a widget too but take no focus, so they are left out along with the
        // buttons that didn't fit.
        if (!action->isSeparator() && button->isVisible())
            expected << button;
    }
    // Keeps the test from passing on a tool bar with next to nothing visible in it.
    QVERIFY(expected.size() >= 2);
    expected << filterEdit() << tree();

    // Starting at the last stop makes the first Tab wrap round to the tool bar, and as many
    // presses as there are stops end on the tree again.
    tree()->setFocus();
    QList<QWidget *> reached;
    for (int i = 0; i < expected.size(); ++i) {
        // The key goes to whatever has the focus at that moment, since it moves with each press.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    QCOMPARE(reached, expected);
    // And back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), filterEdit());
}

// Supplies main() with the application object the widgets need. The generated moc source is
// included after it because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestBrowser)
#include "tst_browser.moc"
