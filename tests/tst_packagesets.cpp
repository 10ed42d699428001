// Package sets in the window, with the stand-in tool: what a project needs ticked, a package
// list saved with the licences, and a list read back and ticked, on this SDK and a fresh one.
#include "app/filechooser.h"
#include "app/mainwindow.h"
#include "app/packagelistdialog.h"
#include "app/packagelistimportdialog.h"
#include "app/projectneedsdialog.h"
#include "tool/packagelistreading.h"
#include "tree/packageroles.h"

#include "fakesdk.h"
#include "listingtext.h"
#include "scratchfiles.h"
#include "timeouts.h"
#include "windowdriver.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <memory>

namespace {

// installed, path, version; all on the Stable channel. emulator 35.2.10 has an update. Like
// the real tool, the stand-in lists the newest version of a path that is not installed.
struct Entry
{
    // Taken into account only where catalogue() is asked for installed packages; otherwise the row
    // is written as not installed.
    bool installed;
    const char *path;
    const char *version;
};

// The set covers the cases the tests count on: four installed packages, one of them with an
// update, and several that can be ticked for installation. extras;google;auto comes as 2.0 and
// 10.0 because comparing them as text would put 2.0 last, while by revision 10.0 is the newer.
// Adding or removing an entry shifts the counts that many tests spell out, such as "3 to remove, 1
// to install".
const Entry entries[] = {
    {true, "platform-tools", "35.0.2"},
    {true, "build-tools;34.0.0", "34.0.0"},
    {false, "build-tools;35.0.0", "35.0.0"},
    {true, "emulator", "35.2.10"},
    {false, "emulator", "35.3.11"},
    {true, "platforms;android-33", "3"},
    {false, "platforms;android-35", "2"},
    {false, "platforms;android-36.0", "1"},
    {false, "ndk;27.0.12077973", "27.0.12077973"},
    {false, "cmake;3.22.1", "3.22.1"},
    {false, "extras;google;auto", "2.0"},
    {false, "extras;google;auto", "10.0"},
};

QString catalogue(bool withInstalled)
{
    QString lines;
    for (const Entry &entry : entries)
        lines += QStringLiteral("%1\t0\t0\t%2\t%3\tPackage %2\n")
                     .arg(withInstalled && entry.installed ? 1 : 0)
                     .arg(QLatin1String(entry.path), QLatin1String(entry.version));
    return lines;
}

// Every package row as "path version: state", in the tree's order; the version column shows
// an update as "35.2.10 -> 35.3.11".
QStringList states(const QTreeWidget *tree)
{
    // The number after the colon is the Qt check state, so an installed package left alone reads
    // "platform-tools 35.0.2: 2" and an unticked one ends in ": 0". Rows without a path hold no
    // package and are passed over. The const_cast is there because the iterator takes no const
    // tree; nothing is changed through it.
    QStringList rows;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        const QString path = (*it)->data(0, PackagePathRole).toString();
        if (!path.isEmpty())
            rows << QStringLiteral("%1 %2: %3")
                        .arg(path, (*it)->text(1))
                        .arg((*it)->data(0, Qt::CheckStateRole).toInt());
    }
    return rows;
}

// The rows with these changed, the others as they were.
QStringList changed(QStringList rows, const QMap<QString, int> &changes)
{
    // Builds the expected states from a snapshot taken earlier, so a comparison also proves that
    // no other row moved. The key is the part before the first ": ", version column included, so
    // the emulator has to be named "emulator 35.2.10 -> 35.3.11". A key that fits no row is
    // ignored, and the comparison then fails if the row meant by it did change.
    for (QString &row : rows) {
        const QString key = row.section(QLatin1String(": "), 0, 0);
        if (changes.contains(key))
            row = QStringLiteral("%1: %2").arg(key).arg(changes.value(key));
    }
    return rows;
}

// The paths of the package rows that the filter takes, in the tree's order, each once.
QStringList pathsInTreeOrder(const QTreeWidget *tree,
                             const std::function<bool(QTreeWidgetItem *)> &take)
{
    // A path can fill several rows, one for each version, while a package list names paths alone;
    // hence the check for duplicates. The filter is called for package rows only, so it may read
    // the path and version without checking them.
    QStringList paths;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        const QString path = (*it)->data(0, PackagePathRole).toString();
        if (!path.isEmpty() && take(*it) && !paths.contains(path))
            paths << path;
    }
    return paths;
}

// Finds the first row of the path whose version column begins with the given text. A prefix is
// enough for "35" to find platform-tools 35.0.2, and for "35.2.10" to find an emulator shown as
// "35.2.10 -> 35.3.11". The result is null when no row fits, which the round trip uses to show
// that a version is absent.
QTreeWidgetItem *row(const QTreeWidget *tree, const QString &path, const QString &version)
{
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        if ((*it)->data(0, PackagePathRole).toString() == path
            && (*it)->text(1).startsWith(version))
            return *it;
    return nullptr;
}

QStringList texts(const QListWidget *list)
{
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    return shown;
}

// Joins the first three columns of each top-level row into one string, so that a whole table can
// be compared at once and a failure shows the row that differs. Nested rows are not visited.
QStringList rowTexts(const QTreeWidget *tree)
{
    QStringList shown;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        shown << QStringLiteral("%1 | %2 | %3").arg(item->text(0), item->text(1), item->text(2));
    }
    return shown;
}

// The project needs dialog has a label of the same name and is itself found below the window, so
// projectNeeds() reads this only after that dialog has gone.
QString summary(const MainWindow &window)
{
    return window.findChild<QLabel *>(QStringLiteral("summaryLabel"))->text();
}

// Looks a widget up by type and object name, at any depth below the parent. The names are those
// the dialogs give their widgets, so renaming one there makes this return null here.
template<typename T>
T *child(const QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with init() before and
// cleanup() after each one and each row of commands_data(). Every test thus starts from a new SDK
// and window with nothing changed by the user. The scratch folder is the exception: it lives as
// long as this object, so files of earlier tests are still in it.
class TestPackageSets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void projectNeeds();
    void projectNeedsCancelled();
    void projectNeedsOfNoProject();
    void projectOfTheCommandLine();
    void packageListOfInstalledAndTicked();
    void saveList();
    void commands_data();
    void commands();
    void saveLicences();
    void saveLicencesNeverIntoTheSdk();
    void importTicks();
    void importRemovesOthers();
    void importCancelled();
    void importOfABadFile();
    void importTakesTheNewestRevision();
    void roundTripToAFreshSdk();

private:
    // A window on an SDK of the entries, once it has listed them.
    std::unique_ptr<MainWindow> listed(FakeSdk &sdk, bool withInstalled);
    // Sets what the window's file choices answer.
    static void answer(const MainWindow &window, const QString &path);

    // Declared before the window, so that it is destroyed after it: the window works on this SDK's
    // folder.
    std::unique_ptr<FakeSdk> sdk;
    std::unique_ptr<MainWindow> window;
    // Shared by all tests. list.txt is written anew by each test that reads it, and projects go
    // into subfolders of their own so that the top folder never becomes a Gradle project, which
    // projectNeedsOfNoProject() needs.
    QTemporaryDir scratch;
};

void TestPackageSets::init()
{
    sdk = std::make_unique<FakeSdk>();
    // Null when the listing did not finish in time. The check after it then fails init(), and Qt
    // Test skips the test function instead of running it without a window.
    window = listed(*sdk, true);
    QVERIFY(window);
}

void TestPackageSets::cleanup()
{
    // The window goes first, and its open dialogs with it, while the SDK folder it was opened on
    // still exists.
    window.reset();
    sdk.reset();
}

std::unique_ptr<MainWindow> TestPackageSets::listed(FakeSdk &on, bool withInstalled)
{
    // The catalogue has to be in place before the window opens, because opening starts the scan
    // that reads it.
    on.setCatalogue(catalogue(withInstalled));
    auto opened = WindowDriver::open(on.root().toUtf8());
    // Waits with the event loop running, since the scan reports its end through the status text.
    // Before that the tree has no rows to tick.
    const bool done = QTest::qWaitFor(
        [&] { return WindowDriver::status(*opened).startsWith(QLatin1String("Scan complete.")); },
        runTimeout);
    if (!done)
        return nullptr;
    return opened;
}

void TestPackageSets::answer(const MainWindow &on, const QString &path)
{
    // The answer holds for every later file choice of this window, whatever its purpose, until the
    // next call replaces it. An empty path stands for a choice the user cancelled. The path is
    // captured by value, so the caller's string need not outlive the call.
    on.findChild<FileChooser *>(QStringLiteral("fileChooser"))
        ->setAnswer([path](FileChooser::Purpose, const QString &) { return path; });
}

void TestPackageSets::projectNeeds()
{
    const QString project = scratch.filePath(QStringLiteral("project"));
    QVERIFY(ScratchFiles::write(project + QStringLiteral("/settings.gradle"), "include ':app'"));
    // One case for each line: a platform to install, build tools already installed, an NDK to
    // install, a preview platform that the listing lacks, and a value that needs Gradle to compute
    // it. The line numbers come back in the table, so inserting a line here changes the expected
    // rows.
    QVERIFY(ScratchFiles::write(project + QStringLiteral("/build.gradle"), "android {\n"
                                                             "    compileSdk 35\n"
                                                             "    buildToolsVersion '34.0.0'\n"
                                                             "    ndkVersion '27.0.12077973'\n"
                                                             "    compileSdkPreview 'Baklava'\n"
                                                             "    compileSdk computeSdk()\n"
                                                             "}\n"));
    // The first line repeats a need of the top build file and must join its row, not add one. The
    // second asks for platform 36, which the listing offers as android-36.0.
    QVERIFY(ScratchFiles::write(project + QStringLiteral("/app/build.gradle"),
                  "compileSdk 35\ncompileSdk { version = release(36) }\n"));
    QTreeWidget *tree = WindowDriver::tree(*window);
    // The user's own changes, which ticking what is missing must leave alone.
    row(tree, QStringLiteral("platform-tools"), QStringLiteral("35"))
        ->setCheckState(0, Qt::Unchecked);
    row(tree, QStringLiteral("build-tools;35.0.0"), QStringLiteral("35"))
        ->setCheckState(0, Qt::Checked);
    // Taken after the two changes above, so that the later comparisons prove both that ticking
    // adds what is missing and that it leaves these changes alone.
    const QStringList before = states(tree);

    answer(*window, project);
    WindowDriver::trigger(*window, "actionProject_needs");
    auto *dialog = window->findChild<ProjectNeedsDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // A need named in two files is one row with both places, and the value that could not be read
    // comes last although it stands before the need from the app's file. The first column shows
    // platforms;android-36 as the project asks for it, not under the listed path.
    QCOMPARE(rowTexts(child<QTreeWidget>(dialog, "needsTree")),
             (QStringList {
                 "platforms;android-35 | build.gradle:2, app/build.gradle:1 | will be installed",
                 "build-tools;34.0.0 | build.gradle:3 | installed",
                 "ndk;27.0.12077973 | build.gradle:4 | will be installed",
                 "platforms;android-Baklava | build.gradle:5 | not in the listing",
                 "platforms;android-36 | app/build.gradle:2 | will be installed",
                 "compileSdk computeSdk() | build.gradle:6 | unreadable"}));
    // Of the six rows, three are to be installed: platform 35, the NDK and platform 36. The
    // installed one, the unlisted one and the unreadable one do not count.
    QCOMPARE(child<QLabel>(dialog, "summaryLabel")->text(),
             QStringLiteral("Tick missing ticks 3 packages for installation."));
    auto *tick = child<QPushButton>(dialog, "tickMissingButton");
    QVERIFY(tick->isDefault());
    QVERIFY(tick->isEnabled());
    // Nothing is ticked before the button says so.
    QCOMPARE(states(tree), before);

    tick->click();
    // Compared without waiting, so the ticks have to be set within the click itself. Platform 36
    // is ticked in the row of android-36.0, the path the tool knows.
    QCOMPARE(states(tree), changed(before, {{"platforms;android-35 2", Qt::Checked},
                                            {"ndk;27.0.12077973 27.0.12077973", Qt::Checked},
                                            {"platforms;android-36.0 1", Qt::Checked}}));
    QTRY_VERIFY(!window->findChild<ProjectNeedsDialog *>());
    // The user's unticked platform-tools is the one removal. The four installations are the three
    // ticked here and build-tools;35.0.0, ticked by the user before. The update is the emulator's.
    QTRY_COMPARE(summary(*window), QStringLiteral("1 to remove, 4 to install; 1 update available"));

    // Kept for whatever spares what the project needs.
    QCOMPARE(window->projectNeeds().folder(), project);
    // The listed path answers for the project's plain 36, so later code can ask with paths from
    // the tree.
    QVERIFY(window->projectNeeds().asksFor(QStringLiteral("platforms;android-36.0")));
    QVERIFY(window->projectNeeds().asksFor(QStringLiteral("build-tools;34.0.0")));
    // Ticked by the user but not named by the project: a tick alone does not make a package a
    // need.
    QVERIFY(!window->projectNeeds().asksFor(QStringLiteral("build-tools;35.0.0")));
}

void TestPackageSets::projectNeedsCancelled()
{
    const QStringList before = states(WindowDriver::tree(*window));
    // A cancelled folder choice must end the action before any dialog is made.
    answer(*window, QString());
    WindowDriver::trigger(*window, "actionProject_needs");
    QVERIFY(!window->findChild<ProjectNeedsDialog *>());

    // Closed without ticking: nothing changes.
    const QString project = scratch.filePath(QStringLiteral("closed"));
    // Platform 35 is missing here, so there is something to tick, and the unchanged tree at the
    // end is due to closing the dialog.
    QVERIFY(ScratchFiles::write(project + QStringLiteral("/build.gradle"), "compileSdk 35"));
    answer(*window, project);
    WindowDriver::trigger(*window, "actionProject_needs");
    auto *dialog = window->findChild<ProjectNeedsDialog *>();
    QVERIFY(dialog);
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Close)->click();
    QTRY_VERIFY(!window->findChild<ProjectNeedsDialog *>());
    QCOMPARE(states(WindowDriver::tree(*window)), before);
}

void TestPackageSets::projectNeedsOfNoProject()
{
    // The top scratch folder holds no build file of its own. Projects that earlier tests left in
    // its subfolders must not make it count as one.
    answer(*window, scratch.path());
    WindowDriver::trigger(*window, "actionProject_needs");
    auto *dialog = window->findChild<ProjectNeedsDialog *>();
    QVERIFY(dialog);
    QVERIFY(child<QLabel>(dialog, "folderLabel")
                ->text()
                .contains(QLatin1String("is not a Gradle project")));
    QVERIFY(!child<QPushButton>(dialog, "tickMissingButton")->isEnabled());
    // The dialog opens to explain the problem, but no needs are kept from such a folder.
    QVERIFY(window->projectNeeds().packages().isEmpty());
}

void TestPackageSets::projectOfTheCommandLine()
{
    const QString project = scratch.filePath(QStringLiteral("cli"));
    QVERIFY(ScratchFiles::write(project + QStringLiteral("/build.gradle"), "compileSdk 35"));
    FakeSdk other;
    other.setCatalogue(catalogue(true));
    // Opened directly and not through listed(), which would return only after the listing: the
    // request below has to be made while that is still under way.
    const auto started = WindowDriver::open(other.root().toUtf8());
    started->showProjectNeedsWhenListed(project);
    QVERIFY(!started->findChild<ProjectNeedsDialog *>());
    // The needs can be compared with the packages only once those are known, so the dialog waits
    // for the listing. The status checked next shows that the scan was complete when it appeared.
    QTRY_VERIFY_WITH_TIMEOUT(started->findChild<ProjectNeedsDialog *>(), runTimeout);
    QVERIFY(WindowDriver::status(*started).startsWith(QLatin1String("Scan complete.")));
    auto *dialog = started->findChild<ProjectNeedsDialog *>();
    QCOMPARE(rowTexts(child<QTreeWidget>(dialog, "needsTree")),
             QStringList {"platforms;android-35 | build.gradle:1 | will be installed"});
    child<QPushButton>(dialog, "tickMissingButton")->click();
    QCOMPARE(row(WindowDriver::tree(*started), QStringLiteral("platforms;android-35"),
                 QStringLiteral("2"))
                 ->checkState(0),
             Qt::Checked);

    // Once only: a second listing opens nothing.
    WindowDriver::trigger(*started, "actionRescan");
    QTRY_VERIFY_WITH_TIMEOUT(
        WindowDriver::status(*started).startsWith(QLatin1String("Scan complete.")), runTimeout);
    // The search finds any dialog that still exists below the window, so this holds only if the
    // first one has gone as well and the rescan opened no other.
    QVERIFY(!started->findChild<ProjectNeedsDialog *>());
}

void TestPackageSets::packageListOfInstalledAndTicked()
{
    // The two changes pull the lists apart: platform-tools is installed but no longer ticked,
    // extras;google;auto is ticked but not installed. Both lists hold four paths, so the size
    // alone would not tell them apart and the contents are compared too.
    QTreeWidget *tree = WindowDriver::tree(*window);
    row(tree, QStringLiteral("platform-tools"), QStringLiteral("35"))
        ->setCheckState(0, Qt::Unchecked);
    row(tree, QStringLiteral("extras;google;auto"), QStringLiteral("10.0"))
        ->setCheckState(0, Qt::Checked);
    WindowDriver::trigger(*window, "actionPackage_list");
    auto *dialog = window->findChild<PackageListDialog *>();
    QVERIFY(dialog);
    auto *installed = child<QRadioButton>(dialog, "installedChoice");
    auto *ticked = child<QRadioButton>(dialog, "tickedChoice");
    auto *list = child<QPlainTextEdit>(dialog, "listText");
    QVERIFY(installed->isChecked());
    QVERIFY(list->isReadOnly());

    // An arrow in the version column marks an installed package with an update, here the emulator.
    // The other three installed ones are named, because the check state no longer tells what is
    // installed once the user has changed it.
    const QStringList installedPaths = pathsInTreeOrder(tree, [](QTreeWidgetItem *item) {
        return item->text(1).contains(QLatin1String("->"))
               || QStringList {"platform-tools", "build-tools;34.0.0", "platforms;android-33"}
                      .contains(item->data(0, PackagePathRole).toString());
    });
    QCOMPARE(installedPaths.size(), 4);
    QCOMPARE(list->toPlainText(), QString::fromUtf8(writePackageList(installedPaths)));

    ticked->click();
    // Follows the check boxes alone: platform-tools drops out although it is installed, and
    // extras;google;auto comes in, which again makes four.
    const QStringList tickedPaths = pathsInTreeOrder(
        tree, [](QTreeWidgetItem *item) { return item->checkState(0) != Qt::Unchecked; });
    QCOMPARE(tickedPaths.size(), 4);
    QVERIFY(tickedPaths.contains(QStringLiteral("extras;google;auto")));
    QVERIFY(!tickedPaths.contains(QStringLiteral("platform-tools")));
    QCOMPARE(list->toPlainText(), QString::fromUtf8(writePackageList(tickedPaths)));

    const QString commands = child<QPlainTextEdit>(dialog, "commandsText")->toPlainText();
    QVERIFY(child<QPlainTextEdit>(dialog, "commandsText")->isReadOnly());
    // The line breaks on both sides make sure that the command is a whole line with no further
    // option after the file name. The text is printed if the check fails.
    QVERIFY2(
        commands.contains(QLatin1String("\nsdkmanager --package_file=android-sdk-packages.txt\n")),
        qPrintable(commands));
    QVERIFY(commands.contains(QLatin1String("cp licenses/* \"$ANDROID_HOME/licenses/\"")));
}

void TestPackageSets::saveList()
{
    WindowDriver::trigger(*window, "actionPackage_list");
    auto *dialog = window->findChild<PackageListDialog *>();
    QVERIFY(dialog);
    QString suggested;
    const QString target = scratch.filePath(QStringLiteral("team list.txt"));
    // Used in place of answer() to record the suggested name and to answer only the choice for
    // saving a list; any other purpose gets an empty path. The function holds references to locals
    // of this test, so the chooser must not be asked again after the test returns.
    window->findChild<FileChooser *>()->setAnswer(
        [&](FileChooser::Purpose purpose, const QString &suggestion) {
            suggested = suggestion;
            return purpose == FileChooser::PackageListToSave ? target : QString();
        });
    child<QPushButton>(dialog, "saveButton")->click();
    QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("android-sdk-packages.txt"));
    const QByteArray saved = ScratchFiles::contents(target);
    QCOMPARE(QString::fromUtf8(saved), child<QPlainTextEdit>(dialog, "listText")->toPlainText());
    // Four paths because the dialog starts with the installed packages, and nothing was changed in
    // the tree.
    QCOMPARE(readPackageList(saved).paths.size(), 4);
    QCOMPARE(child<QLabel>(dialog, "resultLabel")->text(),
             QStringLiteral("Saved 4 packages in %1.").arg(QDir::toNativeSeparators(target)));
    QVERIFY(readPackageList(saved).warnings.isEmpty());
    // The command names the file as saved, as one word.
    QVERIFY(child<QPlainTextEdit>(dialog, "commandsText")
                ->toPlainText()
                .contains(QLatin1String("sdkmanager --package_file='team list.txt'\n")));
}

void TestPackageSets::commands_data()
{
    // The names and types here have to match those that commands() fetches, and the columns have
    // to be declared before the first row.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("install");

    // Channel 0 adds no --channel option; the rows with 1 and 3 show that other channels are
    // passed on as numbers.
    QTest::newRow("the default name, Stable")
        << "android-sdk-packages.txt" << 0 << "sdkmanager --package_file=android-sdk-packages.txt";
    QTest::newRow("Canary") << "android-sdk-packages.txt" << 3
                            << "sdkmanager --package_file=android-sdk-packages.txt --channel=3";
    QTest::newRow("a blank in the name")
        << "my list.txt" << 0 << "sdkmanager --package_file='my list.txt'";
    // A single quote cannot stand inside single quotes in a shell. The name is therefore closed,
    // an escaped quote put in, and the quotes opened again: it's.txt becomes 'it'\''s.txt', which
    // the shell reads as one word.
    QTest::newRow("a quote in the name")
        << "it's.txt" << 1 << "sdkmanager --package_file='it'\\''s.txt' --channel=1";
    // Inside single quotes the shell neither runs $(x) nor ends the command at the semicolon, so
    // the name stays a single argument.
    QTest::newRow("what a shell would act on")
        << "$(x);y.txt" << 0 << "sdkmanager --package_file='$(x);y.txt'";
}

void TestPackageSets::commands()
{
    QFETCH(QString, fileName);
    QFETCH(int, channel);
    QFETCH(QString, install);
    // Called without a dialog, as the text depends on the file name and the channel alone. The
    // licence lines are the same in every row, and the package command comes last.
    QCOMPARE(PackageListDialog::commands(fileName, channel),
             QStringLiteral("# The licences accepted here, saved with \"Save licences...\":\n"
                            "mkdir -p \"$ANDROID_HOME/licenses\"\n"
                            "cp licenses/* \"$ANDROID_HOME/licenses/\"\n"
                            "# The packages of the list:\n")
                 + install + QLatin1Char('\n'));
}

void TestPackageSets::saveLicences()
{
    // Two ordinary files that should be copied, followed by entries that should not: a file in a
    // subfolder, a hidden file and, on Unix, a link to a file outside the SDK.
    const QString licenses = sdk->root() + QStringLiteral("/licenses/");
    QVERIFY(ScratchFiles::write(licenses + QStringLiteral("android-sdk-license"),
                  "\n24333f8a63b6825ea9c5514f83c2829b004d1fee\n"));
    QVERIFY(ScratchFiles::write(licenses + QStringLiteral("android-sdk-preview-license"),
                  "\n84831b9409646a918e30573bab4c9c91346d8abd\n"));
    QVERIFY(ScratchFiles::write(licenses + QStringLiteral("sub/android-googletv-license"), "\nx\n"));
    QVERIFY(ScratchFiles::write(licenses + QStringLiteral(".hidden"), "x"));
#ifdef Q_OS_UNIX
    // Left out on Windows, where QFile::link makes a shortcut file and not a symbolic link. The
    // target lies outside the licenses folder, so copying through the link would carry foreign
    // contents along.
    QVERIFY(ScratchFiles::write(scratch.filePath(QStringLiteral("secret")), "not a licence"));
    QVERIFY(QFile::link(scratch.filePath(QStringLiteral("secret")),
                        licenses + QStringLiteral("linked-license")));
#endif
    const QString folder = scratch.filePath(QStringLiteral("machine"));
    QVERIFY(QDir().mkpath(folder));
    WindowDriver::trigger(*window, "actionPackage_list");
    auto *dialog = window->findChild<PackageListDialog *>();
    answer(*window, folder);
    child<QPushButton>(dialog, "saveLicencesButton")->click();

    // The filter also lists folders and hidden files, so a wrongly copied subfolder or .hidden
    // would show up here. The files land in a licenses folder made inside the chosen one, the
    // place the commands of the dialog copy from.
    QCOMPARE(QDir(folder + QStringLiteral("/licenses"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList {"android-sdk-license", "android-sdk-preview-license"}));
    QCOMPARE(ScratchFiles::contents(folder + QStringLiteral("/licenses/android-sdk-license")),
             QByteArray("\n24333f8a63b6825ea9c5514f83c2829b004d1fee\n"));
    const QString result = child<QLabel>(dialog, "resultLabel")->text();
    QVERIFY2(result.startsWith(QLatin1String("Copied 2 licence files to ")), qPrintable(result));

    // Saved again, over the copies: the same files.
    child<QPushButton>(dialog, "saveLicencesButton")->click();
    QCOMPARE(ScratchFiles::contents(folder + QStringLiteral("/licenses/android-sdk-preview-license")),
             QByteArray("\n84831b9409646a918e30573bab4c9c91346d8abd\n"));
}

void TestPackageSets::saveLicencesNeverIntoTheSdk()
{
    const QString licence = sdk->root() + QStringLiteral("/licenses/android-sdk-license");
    QVERIFY(ScratchFiles::write(licence, "\nhash\n"));
    WindowDriver::trigger(*window, "actionPackage_list");
    auto *dialog = window->findChild<PackageListDialog *>();
    // Both choices lead to the same place: the SDK root because a licenses folder inside it is the
    // SDK's own, and that folder itself when it is picked directly. Each has to be refused with
    // the same message.
    for (const QString &folder : {sdk->root(), sdk->root() + QStringLiteral("/licenses")}) {
        answer(*window, folder);
        child<QPushButton>(dialog, "saveLicencesButton")->click();
        QCOMPARE(child<QLabel>(dialog, "resultLabel")->text(),
                 QStringLiteral("That is this SDK's own licenses folder; choose another folder."));
    }
    // No second licenses folder was made inside the first, and the file there keeps its contents.
    QCOMPARE(QDir(sdk->root() + QStringLiteral("/licenses"))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList {"android-sdk-license"});
    QCOMPARE(ScratchFiles::contents(licence), QByteArray("\nhash\n"));
}

void TestPackageSets::importTicks()
{
    const QString list = scratch.filePath(QStringLiteral("list.txt"));
    // Covers an installed package named twice, one to install, one offered in two versions, one
    // that the listing lacks, and a comment line, which gives a warning but does not stop the
    // reading.
    QVERIFY(ScratchFiles::write(list, "# the team\nplatform-tools\nbuild-tools;35.0.0\nextras;google;auto\n"
                        "extras;unknown\nplatform-tools\n"));
    QTreeWidget *tree = WindowDriver::tree(*window);
    // Unticked beforehand, so that the list has an installed package to tick again.
    row(tree, QStringLiteral("platform-tools"), QStringLiteral("35"))
        ->setCheckState(0, Qt::Unchecked);
    const QStringList before = states(tree);
    answer(*window, list);
    WindowDriver::trigger(*window, "actionFrom_package_list");
    auto *dialog = window->findChild<PackageListImportDialog *>();
    QVERIFY(dialog);
    // Installed packages are kept out of this list. The version is added to extras;google;auto,
    // where the path alone does not say which one will be installed; build-tools;35.0.0 stands
    // without one.
    QCOMPARE(texts(child<QListWidget>(dialog, "tickList")),
             (QStringList {"build-tools;35.0.0", "extras;google;auto 10.0"}));
    QCOMPARE(texts(child<QListWidget>(dialog, "installedList")),
             QStringList {"platform-tools (ticked again)"});
    QCOMPARE(texts(child<QListWidget>(dialog, "missingList")), QStringList {"extras;unknown"});
    QVERIFY(child<QLabel>(dialog, "warningsLabel")
                ->text()
                .startsWith(QLatin1String("It has lines starting with '#'.")));
    auto *removeOthers = child<QCheckBox>(dialog, "removeOthers");
    QVERIFY(!removeOthers->isChecked());
    QCOMPARE(removeOthers->text(),
             QStringLiteral("Also mark installed packages the list does not name for removal"));
    // Opening the dialog only shows what would happen; the tree changes with OK.
    QCOMPARE(states(tree), before);

    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    // The newest version by revision order, not by text; the installed one ticked again.
    QCOMPARE(states(tree), changed(before, {{"platform-tools 35.0.2", Qt::Checked},
                                            {"build-tools;35.0.0 35.0.0", Qt::Checked},
                                            {"extras;google;auto 10.0", Qt::Checked}}));
    QTRY_VERIFY(!window->findChild<PackageListImportDialog *>());
}

void TestPackageSets::importRemovesOthers()
{
    const QString list = scratch.filePath(QStringLiteral("list.txt"));
    QVERIFY(ScratchFiles::write(list, "platform-tools\ncmake;3.22.1\n"));
    QTreeWidget *tree = WindowDriver::tree(*window);
    const QStringList before = states(tree);
    answer(*window, list);
    WindowDriver::trigger(*window, "actionFrom_package_list");
    auto *dialog = window->findChild<PackageListImportDialog *>();
    QVERIFY(dialog);
    auto *removals = child<QListWidget>(dialog, "removalList");
    // Empty until the box is ticked, so removals have to be asked for and never follow from
    // reading a list.
    QCOMPARE(removals->count(), 0);
    child<QCheckBox>(dialog, "removeOthers")->click();
    // In the untouched tree the ticked rows are the installed ones. Of those four the list names
    // platform-tools, which leaves build-tools;34.0.0, the emulator and platform 33.
    QCOMPARE(texts(removals), pathsInTreeOrder(tree, [](QTreeWidgetItem *item) {
                 return item->checkState(0) != Qt::Unchecked
                        && item->data(0, PackagePathRole).toString()
                               != QLatin1String("platform-tools");
             }));
    QCOMPARE(removals->count(), 3);

    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    // cmake is ticked and the three others are unticked in the same step. platform-tools stays
    // ticked and so does not appear among the changes.
    QCOMPARE(states(tree), changed(before, {{"cmake;3.22.1 3.22.1", Qt::Checked},
                                            {"build-tools;34.0.0 34.0.0", Qt::Unchecked},
                                            {"emulator 35.2.10 -> 35.3.11", Qt::Unchecked},
                                            {"platforms;android-33 3", Qt::Unchecked}}));
    QTRY_COMPARE(summary(*window), QStringLiteral("3 to remove, 1 to install; 1 update available"));
}

void TestPackageSets::importCancelled()
{
    const QString list = scratch.filePath(QStringLiteral("list.txt"));
    QVERIFY(ScratchFiles::write(list, "cmake;3.22.1\n"));
    QTreeWidget *tree = WindowDriver::tree(*window);
    const QStringList before = states(tree);
    answer(*window, list);
    WindowDriver::trigger(*window, "actionFrom_package_list");
    auto *dialog = window->findChild<PackageListImportDialog *>();
    QVERIFY(dialog);
    // With the box ticked there are both a tick and removals waiting, so cancelling has to drop
    // the two of them.
    child<QCheckBox>(dialog, "removeOthers")->click();
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    QTRY_VERIFY(!window->findChild<PackageListImportDialog *>());
    QCOMPARE(states(tree), before);
}

void TestPackageSets::importOfABadFile()
{
    const QString list = scratch.filePath(QStringLiteral("binary.txt"));
    // The size is given because the constructor would otherwise stop at the NUL: 14 characters of
    // the path, the line break and the NUL make 16.
    QVERIFY(ScratchFiles::write(list, QByteArray("platform-tools\n\0", 16)));
    answer(*window, list);
    WindowDriver::trigger(*window, "actionFrom_package_list");
    auto *dialog = window->findChild<PackageListImportDialog *>();
    QVERIFY(dialog);
    QVERIFY(child<QLabel>(dialog, "fileLabel")
                ->text()
                .endsWith(QLatin1String(
                    "was not read: The file holds a NUL byte: it is no package list.")));
    QVERIFY(
        !child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->isEnabled());
    QCOMPARE(child<QListWidget>(dialog, "tickList")->count(), 0);
}

// A listing that holds a path in several versions, as the 2026 tools print one.
void TestPackageSets::importTakesTheNewestRevision()
{
    // The order is mixed on purpose for the comparison: as text 9.1 would beat 10.0, and the last
    // one, 10.0 rc1, is a preview that ranks below the finished 10.0. Taking the first, the last
    // or the greatest text would each give a wrong version.
    QByteArray available;
    for (const char *version : {"2.0", "10.0", "9.1", "10.0 rc1"})
        available += ListingText::block("extras;google;auto", "Auto", version) + '\n';
    window->finishScan(ListingText::listing(QByteArray(), available));
    QTreeWidget *tree = WindowDriver::tree(*window);
    QCOMPARE(states(tree).size(), 4);
    const QString list = scratch.filePath(QStringLiteral("list.txt"));
    QVERIFY(ScratchFiles::write(list, "extras;google;auto\n"));
    answer(*window, list);
    WindowDriver::trigger(*window, "actionFrom_package_list");
    auto *dialog = window->findChild<PackageListImportDialog *>();
    QVERIFY(dialog);
    QCOMPARE(texts(child<QListWidget>(dialog, "tickList")),
             QStringList {"extras;google;auto 10.0"});
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    QStringList ticked;
    for (const QString &state : states(tree))
        if (!state.endsWith(QLatin1String(": 0")))
            ticked << state;
    // The other three versions stay unticked: the list names a path, and one version of it is
    // enough. The 2 is the value of Qt::Checked.
    QCOMPARE(ticked, QStringList {"extras;google;auto 10.0: 2"});
}

// Export on one SDK, import on a fresh one: the same set is ticked there.
void TestPackageSets::roundTripToAFreshSdk()
{
    const QString list = scratch.filePath(QStringLiteral("android-sdk-packages.txt"));
    WindowDriver::trigger(*window, "actionPackage_list");
    auto *dialog = window->findChild<PackageListDialog *>();
    answer(*window, list);
    child<QPushButton>(dialog, "saveButton")->click();
    // Read back from the saved file, not from the tree, so the comparison at the end covers both
    // the writing and the reading of the list.
    const QStringList installedHere = readPackageList(ScratchFiles::contents(list)).paths;
    QCOMPARE(installedHere.size(), 4);

    // Declared before its window, so that the window is destroyed first.
    FakeSdk fresh;
    const auto there = listed(fresh, false);
    QVERIFY(there);
    QTreeWidget *tree = WindowDriver::tree(*there);
    // Nothing is installed there, so any tick found after the import comes from the list.
    QVERIFY(pathsInTreeOrder(tree, [](QTreeWidgetItem *item) {
                return item->checkState(0) != Qt::Unchecked;
            }).isEmpty());
    answer(*there, list);
    WindowDriver::trigger(*there, "actionFrom_package_list");
    auto *import = there->findChild<PackageListImportDialog *>();
    QVERIFY(import);
    child<QDialogButtonBox>(import, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    // The order counts in this comparison: the file keeps the tree order of the first SDK, and the
    // second tree has to show the same paths in that order.
    QCOMPARE(pathsInTreeOrder(
                 tree, [](QTreeWidgetItem *item) { return item->checkState(0) != Qt::Unchecked; }),
             installedHere);
    // emulator in the version this SDK lists, the newest.
    QVERIFY(!row(tree, QStringLiteral("emulator"), QStringLiteral("35.2.10")));
    QCOMPARE(row(tree, QStringLiteral("emulator"), QStringLiteral("35.3.11"))->checkState(0),
             Qt::Checked);
    // With nothing installed there is nothing to remove or update, and the summary leaves those
    // parts out.
    QTRY_COMPARE(summary(*there), QStringLiteral("4 to install"));
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestPackageSets)
#include "tst_packagesets.moc"
