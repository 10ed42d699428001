/*
 * Drives a real main window over a fake SDK, from the check boxes through the apply wizard to the
 * rescan that may follow. init() builds the SDK, the dialog answerer and the window and waits for
 * the first scan, so a test starts with one tool run counted. It then changes boxes with edit(),
 * opens the wizard with apply(), and leaves it early or carries it through to the end of the run.
 * The outcome is read from the status text, the tree's check states, the message boxes answered
 * and the runs the SDK has recorded.
 */
#include "app/mainwindow.h"
#include "tree/packageroles.h"
#include "changes/applychangeswizard.h"

#include "catalogueentry.h"
#include "fakesdk.h"
#include "timeouts.h"
#include "modalanswerer.h"
#include "wizardsteps.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QStatusBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// ndk;25.1.8937393 is listed after ndk-bundle (';' sorts after '-'), but its group "ndk"
// comes before ndk-bundle in the tree.
const QList<CatalogueEntry> entries{
    {"build-tools;30.0.3", "30.0.3", "Android SDK Build-Tools 30.0.3", true},
    {"build-tools;31.0.0", "31.0.0", "Android SDK Build-Tools 31", false},
    {"ndk-bundle", "22.1.7171670", "NDK", true},
    {"ndk;25.1.8937393", "25.1.8937393", "NDK (Side by side) 25.1.8937393", true},
    {"ndk;26.1.10909125", "26.1.10909125", "NDK (Side by side) 26.1.10909125", false},
    {"platform-tools", "34.0.5", "Android SDK Platform-Tools", true},
    {"sources;android-34", "2", "Sources for Android 34", false},
    {"system-images;android-34;google_apis;x86_64", "12",
     "Google APIs Intel x86_64 Atom System Image", false},
};

// The index is a position in entries, counted from zero: uninstallLine(5) gives "Uninstall
// 'Android SDK Platform-Tools' v34.0.5". The data rows use the same numbers, so an entry put in
// the middle of the list shifts them all.
QString uninstallLine(int index)
{
    return QStringLiteral("Uninstall '%1' v%2")
        .arg(entries.at(index).description, entries.at(index).version);
}

QString installLine(int index)
{
    return QStringLiteral("Install '%1' v%2")
        .arg(entries.at(index).description, entries.at(index).version);
}

QString pathOf(int index)
{
    return entries.at(index).path;
}

// Remembers which wizards reached the screen.
class ExposureWatch : public QObject
{
public:
    // The filter sits on the application because the wizard is created inside the action under
    // test, too late for a test to hook it before it could be shown.
    ExposureWatch() { qApp->installEventFilter(this); }
    ~ExposureWatch() override { qApp->removeEventFilter(this); }
    int wizardsShown() const { return shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Expose events go to the QWindow, not to the widget, hence the way back from window to
        // widget through windowHandle(). isExposed() leaves out the event sent when a window is
        // hidden.
        auto *window = qobject_cast<QWindow *>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed()) {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (widget->windowHandle() == window && qobject_cast<ApplyChangesWizard *>(widget))
                    ++shown;
            }
        }
        return false;
    }

private:
    int shown = 0;
};

} // namespace

// A slot with a _data partner runs once per row, with init() and cleanup() around each row, so no
// row sees an SDK that another one has changed.
class TestChangeSet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void changeSet_data();
    void changeSet();
    void emptyChangeSet_data();
    void emptyChangeSet();
    void endWithoutFinish_data();
    void endWithoutFinish();
    void finishRescans_data();
    void finishRescans();
    void closedAfterARunRescans_data();
    void closedAfterARunRescans();
    void operationsOnTheListedChannel();
    void uninstallAllLeavesNoTool();
    void noSecondToolBesideAnEndingOne();

private:
    // Reads the first label found under the status bar, so that has to be the one with the scan
    // status; another label placed ahead of it would be read instead.
    QString status() const { return window->statusBar()->findChild<QLabel *>()->text(); }
    QTreeWidget *tree() const { return window->findChild<QTreeWidget *>("packageTree"); }
    QTreeWidgetItem *item(const QString &path) const;
    QMap<QString, int> checkStates() const;
    // "all", "none" and "current" trigger the Select commands; "+path" and "-path" check and
    // clear one box, as a click would. False when an edit could not be made.
    bool edit(const QStringList &edits);
    ApplyChangesWizard *apply();
    // Confirms the changes in wizard and waits for the end of the run.
    static bool run(ApplyChangesWizard *wizard);
    static QStringList lines(const ApplyChangesWizard *wizard, int role);

    std::unique_ptr<FakeSdk> sdk;
    std::unique_ptr<ModalAnswerer> answerer;
    std::unique_ptr<MainWindow> window;
};

void TestChangeSet::init()
{
    sdk = std::make_unique<FakeSdk>();
    QVERIFY(sdk->isValid());
    sdk->setCatalogue(catalogueOf(entries));
    answerer = std::make_unique<ModalAnswerer>();
    // The window takes its SDK folder from this variable, so it is set before the window is built.
    qputenv("ANDROID_SDK_HOME", sdk->root().toUtf8());
    window = std::make_unique<MainWindow>();
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Scan complete."), runTimeout);
    // The map is keyed by path, so its size counts distinct packages: one missing from the tree
    // makes it smaller than the eight entries.
    QCOMPARE(checkStates().size(), entries.size());
    // The scan is run 1. Run numbers in the tests, such as the value of fail-on-run, count on from
    // here.
    QCOMPARE(sdk->runCount(), 1);
}

void TestChangeSet::cleanup()
{
    // The window goes first because it uses the other two: the answerer replies to its message
    // boxes and its scans work in the SDK's folder.
    window.reset();
    answerer.reset();
    sdk.reset();
}

QTreeWidgetItem *TestChangeSet::item(const QString &path) const
{
    for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
        if ((*it)->data(0, PackagePathRole).toString() == path)
            return *it;
    }
    return nullptr;
}

QMap<QString, int> TestChangeSet::checkStates() const
{
    QMap<QString, int> states;
    for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
        const QString path = (*it)->data(0, PackagePathRole).toString();
        if (!path.isEmpty())
            states.insert(path, (*it)->checkState(0));
    }
    return states;
}

bool TestChangeSet::edit(const QStringList &edits)
{
    const QMap<QString, const char *> commands{
        {"all", "actionAll"}, {"none", "actionNone"}, {"current", "actionCurrent"}};
    // Edits are applied in order and later ones win: {"all", "-platform-tools"} checks every box
    // and then clears one. The first edit that cannot be made ends the loop, with the earlier ones
    // already done.
    for (const QString &change : edits) {
        if (commands.contains(change)) {
            QAction *action = window->findChild<QAction *>(commands.value(change));
            if (!action)
                return false;
            action->trigger();
            continue;
        }
        QTreeWidgetItem *found = item(change.mid(1));
        if (!found)
            return false;
        found->setCheckState(0, change.startsWith(QLatin1Char('+')) ? Qt::Checked : Qt::Unchecked);
    }
    return true;
}

ApplyChangesWizard *TestChangeSet::apply()
{
    QAction *action = window->findChild<QAction *>("actionApply_changes");
    if (!action || !action->isEnabled())
        return nullptr;
    // trigger() runs the connected slots before it returns, so the wizard has to exist by the next
    // line. It is looked up as a child of the window, and null comes back if there is none.
    action->trigger();
    return window->findChild<ApplyChangesWizard *>();
}

bool TestChangeSet::run(ApplyChangesWizard *wizard)
{
    if (!goToProgressPage(wizard, runTimeout))
        return false;
    // Finish being enabled means that the run is over, not that it succeeded: a failed run enables
    // it too, as closedAfterARunRescans() relies on.
    QAbstractButton *finish = wizard->button(QWizard::FinishButton);
    return QTest::qWaitFor([finish] { return finish->isEnabled(); }, runTimeout);
}

QStringList TestChangeSet::lines(const ApplyChangesWizard *wizard, int role)
{
    const auto *list = wizard->findChild<QListWidget *>("listWidget");
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->data(role).toString();
    return texts;
}

// Entries 0, 2, 3 and 5 are installed and start out checked, the other four start unchecked. Only
// a box that ends up different from its start gives a line; paths names the packages behind the
// lines, in the same order.
void TestChangeSet::changeSet_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("paths");

    // Entry 3, ndk;25.1.8937393, comes before entry 2, ndk-bundle, because its group stands first
    // in the tree; hence 0, 3, 2, 5 and not rising numbers.
    QTest::newRow("Uninstall all: every installed package, in tree order")
        << QStringList{"none"}
        << QStringList{uninstallLine(0), uninstallLine(3), uninstallLine(2), uninstallLine(5)}
        << QStringList{pathOf(0), pathOf(3), pathOf(2), pathOf(5)};
    QTest::newRow("Install all: every available package, in tree order")
        << QStringList{"all"}
        << QStringList{installLine(1), installLine(4), installLine(6), installLine(7)}
        << QStringList{pathOf(1), pathOf(4), pathOf(6), pathOf(7)};
    QTest::newRow("listed last, sorted first")
        << QStringList{"-ndk-bundle", "-ndk;25.1.8937393"}
        << QStringList{uninstallLine(3), uninstallLine(2)} << QStringList{pathOf(3), pathOf(2)};
    QTest::newRow("untouched boxes give nothing")
        << QStringList{"-platform-tools", "+sources;android-34"}
        << QStringList{uninstallLine(5), installLine(6)} << QStringList{pathOf(5), pathOf(6)};
    QTest::newRow("tree order, not the order of the clicks")
        << QStringList{"+system-images;android-34;google_apis;x86_64", "+build-tools;31.0.0"}
        << QStringList{installLine(1), installLine(7)} << QStringList{pathOf(1), pathOf(7)};
    // Entry 1 stands before entry 5 in the tree, yet the removal of 5 leads. Tree order holds
    // within the removals and within the installations, not across them.
    QTest::newRow("removals first, wherever they stand in the tree")
        << QStringList{"+build-tools;31.0.0", "-platform-tools"}
        << QStringList{uninstallLine(5), installLine(1)} << QStringList{pathOf(5), pathOf(1)};
    QTest::newRow("Install all, then one box cleared")
        << QStringList{"all", "-platform-tools"}
        << QStringList{uninstallLine(5), installLine(1), installLine(4), installLine(6),
                       installLine(7)}
        << QStringList{pathOf(5), pathOf(1), pathOf(4), pathOf(6), pathOf(7)};
}

void TestChangeSet::changeSet()
{
    QFETCH(QStringList, edits);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, paths);
    QVERIFY(edit(edits));

    ApplyChangesWizard *wizard = apply();
    QVERIFY(wizard);
    QVERIFY(QTest::qWaitForWindowExposed(wizard));
    QCOMPARE(wizard->parentWidget(), window.get());
    QCOMPARE(wizard->windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), wizard);
    QCOMPARE(lines(wizard, Qt::DisplayRole), expected);
    // Built from the paths in the order of the lines, so a line that carries another package's
    // path fails even when its text is right.
    QStringList toolTips;
    for (const QString &path : qAsConst(paths))
        toolTips << QStringLiteral("Component path: %1").arg(path);
    QCOMPARE(lines(wizard, Qt::ToolTipRole), toolTips);
    QCOMPARE(answerer->count(), 0);
}

// The rows after the first make real edits and undo them: what counts is the difference from the
// installed state, not whether a box was touched.
void TestChangeSet::emptyChangeSet_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::newRow("right after the scan") << QStringList{};
    QTest::newRow("Install all, then No changes") << QStringList{"all", "current"};
    QTest::newRow("Uninstall all, then No changes") << QStringList{"none", "current"};
    QTest::newRow("box cleared and checked again")
        << QStringList{"-platform-tools", "+platform-tools"};
}

void TestChangeSet::emptyChangeSet()
{
    QFETCH(QStringList, edits);
    QVERIFY(edit(edits));
    const QMap<QString, int> before = checkStates();
    ExposureWatch watch;

    // With nothing to do, the wizard ends as rejected within apply(), after one critical message
    // box that the answerer closes. Its deletion comes later, so result() can still be read below.
    QPointer<ApplyChangesWizard> wizard = apply();
    QVERIFY(wizard);
    // A rescan would have begun by now: the end is handled while the wizard is shown.
    QCOMPARE(status(), QStringLiteral("Scan complete."));
    QCOMPARE(answerer->count(), 1);
    const ModalAnswerer::Box box = answerer->boxes().constFirst();
    QCOMPARE(box.text, QStringLiteral("No changes selected."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(wizard->result(), int(QDialog::Rejected));

    // Runs the event loop until the wizard is deleted. Boxes, status and runs are compared again
    // afterwards, since a late rescan or a second box would show up only then.
    QTRY_VERIFY(wizard.isNull());
    QCOMPARE(watch.wizardsShown(), 0);
    QCOMPARE(answerer->count(), 1);
    QCOMPARE(status(), QStringLiteral("Scan complete."));
    QCOMPARE(sdk->runCount(), 1);
    QCOMPARE(checkStates(), before);
    QVERIFY(window->findChild<QAction *>("actionApply_changes")->isEnabled());
}

void TestChangeSet::endWithoutFinish_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("closeButton");
    QTest::newRow("Cancel on the overview") << 0 << false;
    QTest::newRow("Cancel on the licence page") << 1 << false;
    QTest::newRow("close button on the overview") << 0 << true;
}

void TestChangeSet::endWithoutFinish()
{
    QFETCH(int, page);
    QFETCH(bool, closeButton);
    QVERIFY(edit({"-platform-tools", "+sources;android-34", "+build-tools;31.0.0"}));
    const QMap<QString, int> before = checkStates();

    QPointer<ApplyChangesWizard> wizard = apply();
    QVERIFY(wizard);
    QSignalSpy finished(wizard.data(), &QDialog::finished);
    // Accepted in all three rows, which shows that acceptance alone starts no operation.
    wizard->findChild<QCheckBox *>("acceptCheck")->click();
    if (page == 1)
        wizard->button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), page);
    if (closeButton)
        QVERIFY(wizard->close());
    else
        wizard->button(QWizard::CancelButton)->click();

    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
    QCOMPARE(status(), QStringLiteral("Scan complete."));
    QTRY_VERIFY(wizard.isNull());
    // Still just the scan: neither an operation nor a rescan was started, and the edits stay in
    // the tree, ready to be applied later.
    QCOMPARE(sdk->runCount(), 1);
    QCOMPARE(checkStates(), before);
    QCOMPARE(answerer->count(), 0);
}

// The removal is run 2, the installations are runs 3 and 4. When run 3 fails, platform-tools is
// already gone, build-tools;31.0.0 has not arrived and sources;android-34 was not tried, which
// leaves entries 0, 2 and 3.
void TestChangeSet::finishRescans_data()
{
    QTest::addColumn<int>("failingRun"); // 0: none; the scan was run 1
    QTest::addColumn<QStringList>("nowInstalled");

    QTest::newRow("every operation succeeds")
        << 0 << QStringList{pathOf(0), pathOf(1), pathOf(2), pathOf(3), pathOf(6)};
    QTest::newRow("the second of three fails")
        << 3 << QStringList{pathOf(0), pathOf(2), pathOf(3)};
}

void TestChangeSet::finishRescans()
{
    QFETCH(int, failingRun);
    QFETCH(QStringList, nowInstalled);
    if (failingRun > 0)
        sdk->setControl(QStringLiteral("fail-on-run"), QString::number(failingRun));
    // One removal, two installations.
    QVERIFY(edit({"-platform-tools", "+build-tools;31.0.0", "+sources;android-34"}));

    QPointer<ApplyChangesWizard> wizard = apply();
    QVERIFY(wizard);
    QSignalSpy finished(wizard.data(), &QDialog::finished);
    QVERIFY(goToProgressPage(wizard.data(), runTimeout));
    QTRY_VERIFY_WITH_TIMEOUT(wizard->button(QWizard::FinishButton)->isEnabled(), runTimeout);
    QCOMPARE(answerer->count(), failingRun > 0 ? 1 : 0);
    // Without a failure this is the scan plus three operations, 4. With run 3 failing the count
    // stays at 3, because the first failure ends the series.
    QCOMPARE(sdk->runCount(), failingRun > 0 ? failingRun : 4);

    wizard->button(QWizard::FinishButton)->click();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    // Compared without waiting: the rescan starts while the click is handled, and a wait could
    // miss the short time this text stands.
    QCOMPARE(status(), QStringLiteral("Scanning..."));
    QTRY_VERIFY(wizard.isNull());
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Scan complete."), runTimeout);

    QMap<QString, int> expected;
    for (const CatalogueEntry &entry : entries) {
        expected.insert(entry.path,
                        nowInstalled.contains(entry.path) ? Qt::Checked : Qt::Unchecked);
    }
    QCOMPARE(checkStates(), expected);
    for (const CatalogueEntry &entry : entries)
        QCOMPARE(sdk->isInstalled(entry.path, entry.version), nowInstalled.contains(entry.path));
}

void TestChangeSet::closedAfterARunRescans_data()
{
    QTest::addColumn<int>("failingRun"); // 0: none; the scan was run 1
    QTest::newRow("run completed") << 0;
    QTest::newRow("run failed") << 2;
}

// However the wizard is left once the tool did something, the tree shows what it did.
void TestChangeSet::closedAfterARunRescans()
{
    QFETCH(int, failingRun);
    if (failingRun > 0)
        sdk->setControl(QStringLiteral("fail-on-run"), QString::number(failingRun));
    QVERIFY(edit({"-platform-tools"}));
    QPointer<ApplyChangesWizard> wizard = apply();
    QVERIFY(wizard);
    QSignalSpy finished(wizard.data(), &QDialog::finished);
    QVERIFY(run(wizard));

    // Closing gives Rejected even after a completed run, so the rescan cannot depend on the
    // dialog's result: in endWithoutFinish() the same result starts no scan.
    QVERIFY(wizard->close());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
    QCOMPARE(status(), QStringLiteral("Scanning..."));
    QTRY_VERIFY(wizard.isNull());
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Scan complete."), runTimeout);
    // The scan, one removal and the rescan, whether or not the removal succeeded.
    QCOMPARE(sdk->runCount(), 3);
    QCOMPARE(item(QStringLiteral("platform-tools"))->checkState(0),
             failingRun > 0 ? Qt::Checked : Qt::Unchecked);
    // The same changes are not offered again.
    QCOMPARE(sdk->isInstalled(QStringLiteral("platform-tools"), QStringLiteral("34.0.5")),
             failingRun > 0);
}

void TestChangeSet::operationsOnTheListedChannel()
{
    // The newer platform-tools is on the Canary channel only: listed there, it is the
    // installed one's update.
    sdk->setCatalogue(catalogueOf(entries)
                      + QStringLiteral("0\t3\t0\tplatform-tools\t35.0.0 rc2\tAndroid SDK "
                                       "Platform-Tools\n"));
    QCOMPARE(item(QStringLiteral("platform-tools"))->text(1), QStringLiteral("34.0.5"));
    window->findChild<QAction *>("actionCanary")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Scan complete."), runTimeout);
    QCOMPARE(sdk->arguments(2).constLast(), QStringLiteral("--channel=3"));

    QTreeWidgetItem *canary = item(QStringLiteral("platform-tools"));
    QVERIFY(canary);
    QCOMPARE(canary->text(1), QStringLiteral("34.0.5 -> 35.0.0 rc2"));
    // Partly checked is how an installed package with an update starts: kept as it is. Checking it
    // asks for the update, clearing it for the removal.
    QCOMPARE(canary->checkState(0), Qt::PartiallyChecked);
    canary->setCheckState(0, Qt::Checked);
    QVERIFY(edit({"-ndk-bundle"}));
    QPointer<ApplyChangesWizard> wizard = apply();
    QVERIFY(wizard);
    QVERIFY(run(wizard));

    QCOMPARE(answerer->count(), 0);
    // The removal runs ahead of the update, and both carry the channel of the listing. The second
    // command names only the path, so --channel=3 is what lets the tool pick the Canary version.
    QCOMPARE(sdk->arguments(3), (QStringList{"--uninstall", "ndk-bundle", "--channel=3"}));
    QCOMPARE(sdk->arguments(4), (QStringList{"platform-tools", "--channel=3"}));
    QVERIFY(sdk->isInstalled(QStringLiteral("platform-tools"), QStringLiteral("35.0.0 rc2")));
    QVERIFY(!sdk->isInstalled(QStringLiteral("platform-tools"), QStringLiteral("34.0.5")));
}

// "Uninstall all" takes the tool with it: the run happened, so nothing is pending any more,
// and without a tool there is no tree to show; the status says how to get the tool back.
void TestChangeSet::uninstallAllLeavesNoTool()
{
    // init() has opened a window on another SDK. It is closed before that SDK is replaced, and the
    // variable is set again because the new SDK has its own root.
    window.reset();
    // In this layout the tool belongs to the package cmdline-tools;latest, which the added line
    // lists as installed, so clearing every box removes the tool as well.
    sdk = std::make_unique<FakeSdk>(FakeSdk::CmdlineTools);
    sdk->setCatalogue(catalogueOf(entries)
                      + QStringLiteral("1\t0\t0\tcmdline-tools;latest\t16.0\t"
                                       "Android SDK Command-line Tools (latest)\n"));
    qputenv("ANDROID_SDK_HOME", sdk->root().toUtf8());
    window = std::make_unique<MainWindow>();
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Scan complete."), runTimeout);
    QVERIFY(edit({"none"}));
    auto *summary = window->findChild<QLabel *>(QStringLiteral("summaryLabel"));
    // The summary first has to speak of removals, or their absence at the end would prove nothing.
    QTRY_VERIFY(summary->text().contains(QStringLiteral("to remove")));

    ApplyChangesWizard *wizard = apply();
    QVERIFY(wizard);
    QVERIFY(run(wizard));
    // With the tool's file gone, the rescan that Finish starts cannot launch it, so the wait below
    // is for the failure text and not for "Scan complete.".
    QVERIFY(!QFileInfo::exists(sdk->toolPath()));
    wizard->button(QWizard::FinishButton)->click();
    QTRY_VERIFY_WITH_TIMEOUT(status().startsWith(QStringLiteral("Failed to launch sdkmanager: ")),
                             runTimeout);

    QCOMPARE(tree()->topLevelItemCount(), 0);
    QTRY_VERIFY(!summary->text().contains(QStringLiteral("to remove")));
    QVERIFY2(status().contains(QStringLiteral("cmdline-tools/latest/bin/sdkmanager (missing)")),
             qPrintable(status()));
    QVERIFY2(status().contains(QStringLiteral(
                 ". The SDK has no sdkmanager any more: installing the command-line tools "
                 "(cmdline-tools;latest), for instance from another SDK or from the "
                 "command-line tools' archive, brings it back. Tried: ")),
             qPrintable(status()));
}

// After "End sdkmanager now?" and Finish at once, the new listing waits for the ended
// tool: never two tools at once.
void TestChangeSet::noSecondToolBesideAnEndingOne()
{
#ifndef Q_OS_UNIX
    QSKIP("The stand-in stays on SIGTERM on POSIX systems only");
#else
    // Run 2 is the installation: it hangs, and it stays when asked to end.
    sdk->setControl(QStringLiteral("hang-on-run"), QStringLiteral("2"));
    sdk->setControl(QStringLiteral("ignore-term"), QStringLiteral("1"));
    QVERIFY(edit({"+build-tools;31.0.0"}));
    answerer->setButton(QMessageBox::Yes);
    ApplyChangesWizard *wizard = apply();
    QVERIFY(wizard);
    QVERIFY(goToProgressPage(wizard, runTimeout));
    QTRY_VERIFY_WITH_TIMEOUT(sdk->runCount() == 2 && sdk->pid(2) > 0, runTimeout);
    const qint64 ending = sdk->pid(2);
    auto *stop = wizard->findChild<QAbstractButton *>(QStringLiteral("stopButton"));
    stop->click();
    stop->click();
    QTRY_VERIFY_WITH_TIMEOUT(wizard->button(QWizard::FinishButton)->isEnabled(), runTimeout);
    // Still there: it ignores the request to end, until it is killed.
    QVERIFY(processExists(ending));
    sdk->setControl(QStringLiteral("ignore-term"), QStringLiteral("0"));
    sdk->setControl(QStringLiteral("hang-on-run"), QStringLiteral("0"));
    wizard->button(QWizard::FinishButton)->click();

    // The process number of run 3 marks the moment the new tool exists; the old one has to be gone
    // by then, not some time later.
    QTRY_VERIFY_WITH_TIMEOUT(sdk->runCount() == 3 && sdk->pid(3) > 0, runTimeout);
    QVERIFY(processGone(ending));
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Scan complete."), runTimeout);
#endif
}

QTEST_MAIN(TestChangeSet)
#include "tst_changeset.moc"
