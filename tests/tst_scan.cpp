/*
 * Tests package listing by driving the main window against a fake SDK tool, from the arguments
 * passed to the tree, status line, enabled actions and the end of the child process. A typical
 * test fills a catalogue, sets controls that make the tool slow, failing or verbose, opens the
 * window, and waits on the status text while the event loop runs. The controls must be set before
 * the run they are meant to affect. The fake records its runs numbered from 1, and opening a
 * window on an SDK is run 1, so later triggers count from 2.
 */
#include "app/mainwindow.h"

#include "tool/packagescan.h"

#include "fakesdk.h"
#include "toolendings.h"
#include "modalanswerer.h"
#include "windowdriver.h"
#include "wizardsteps.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QWizard>
#include <QClipboard>
#include <QtTest>

namespace {

// Waiting for this text right after a trigger cannot succeed on the previous listing's text,
// because the status turns to "Scanning..." inside the trigger itself, as whileScanning() checks.
const QString complete = QStringLiteral("Scan complete.");
// Tab-separated rows. The first column decides the tick in the tree, the second is the lowest
// channel that shows the package, and the third marks it obsolete. On channel 0 without obsolete
// packages only platform-tools and build-tools;25.0.3 appear, which gives the two top-level items
// several tests count.
const QString catalogue = QStringLiteral("1\t0\t0\tplatform-tools\t25.0.4\tAndroid SDK Platform-Tools\n"
                                         "0\t0\t0\tbuild-tools;25.0.3\t25.0.3\tBuild-Tools 25.0.3\n"
                                         "0\t2\t0\tbuild-tools;26.0.0-rc1\t26.0.0 rc1\tBuild-Tools 26 rc1\n"
                                         "0\t0\t1\tdocs\t1\tDocumentation for Android SDK\n");

// These must be off while a listing runs and on again after it succeeds. Rescan and Choose SDK are
// tested by name beside this list.
const char *const scanDependent[] = {"actionApply_changes", "actionCollapse_all",
                                     "actionExpand_all", "actionInclude_obsolete_packages",
                                     "actionStable", "actionBeta", "actionDev", "actionCanary"};
// What needs a tree; after a failed listing only these stay off.
const char *const treeDependent[] = {"actionApply_changes", "actionCollapse_all",
                                     "actionExpand_all"};
// What makes sense without a tree; a failed listing must not leave these off.
const char *const treeIndependent[] = {"actionRescan", "actionChoose_SDK",
                                       "actionInclude_obsolete_packages", "actionStable",
                                       "actionBeta", "actionDev", "actionCanary"};

} // namespace

// Qt Test runs the private slots in order of declaration and feeds each row of a "_data" slot to
// the slot of the same name. The class has no members, so no test depends on what an earlier one
// left behind.
class TestScan : public QObject
{
    Q_OBJECT

private slots:
    void listingArguments_data();
    void listingArguments();
    void followsTheChannelAndObsoleteSettings();
    void whileScanning();
    void failure_data();
    void failure();
    void crashIsReportedOnce();
    void onlyStandardError();
    void emptySdkRootStartsNothing();
    void exitWhileScanning();
    void currentToolsTableListing();
    void failureSaysWhy_data();
    void failureSaysWhy();
    void toolOutput();
    void toolOutputWritesOutControls();
    void busyWhileListing();
    void cancelListing_data();
    void cancelListing();
    void oldToolsCannotRun_data();
    void oldToolsCannotRun();
    void listingTooLarge();
};

void TestScan::listingArguments_data()
{
    // Actions triggered one after another once the first listing is done; "expected" holds the
    // arguments of the last run only.
    QTest::addColumn<QStringList>("trigger");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("stable, no obsolete") << QStringList{}
                                         << QStringList{"--list", "--verbose", "--channel=0"};
    QTest::newRow("canary, obsolete")
        << QStringList{"actionCanary", "actionInclude_obsolete_packages"}
        << QStringList{"--list", "--verbose", "--include_obsolete", "--channel=3"};
    QTest::newRow("obsolete, then dev")
        << QStringList{"actionInclude_obsolete_packages", "actionDev"}
        << QStringList{"--list", "--verbose", "--include_obsolete", "--channel=2"};
    // The second trigger of the obsolete action switches it off again, so the flag must vanish
    // while the beta channel stays. Three triggers after the opening run make this run 4.
    QTest::newRow("obsolete on and off, beta")
        << QStringList{"actionInclude_obsolete_packages", "actionBeta",
                       "actionInclude_obsolete_packages"}
        << QStringList{"--list", "--verbose", "--channel=1"};
}

void TestScan::listingArguments()
{
    QFETCH(QStringList, trigger);
    QFETCH(QStringList, expected);
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    for (const QString &name : qAsConst(trigger)) {
        WindowDriver::trigger(*window, name.toLatin1().constData());
        // The settings actions are disabled during a listing, so each step has to end before the
        // next action is triggered.
        QTRY_COMPARE(WindowDriver::status(*window), complete);
    }
    // Opening the window is run 1 and each trigger adds one. An exact count also catches a trigger
    // that starts two listings or none.
    const int run = trigger.size() + 1;
    QCOMPARE(sdk.runCount(), run);
    QCOMPARE(sdk.arguments(run), expected);
    // Compared as QDir objects, so two spellings of the same folder, such as one with a trailing
    // slash, still match.
    QCOMPARE(QDir(sdk.workingDirectory(run)), QDir(sdk.root()));
}

void TestScan::followsTheChannelAndObsoleteSettings()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    QTreeWidget *tree = WindowDriver::tree(*window);
    // Package paths are split at the semicolon into nested items; the version stands in brackets
    // and "(x)" means ticked. The rc1 build is absent because it needs channel 2, and docs because
    // it is obsolete.
    QCOMPARE(WindowDriver::dump(tree), QStringLiteral("build-tools/\n"
                                                      "  25.0.3 [25.0.3] ( )\n"
                                                      "platform-tools [25.0.4] (x)\n"));
    WindowDriver::trigger(*window, "actionDev");
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    WindowDriver::trigger(*window, "actionInclude_obsolete_packages");
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    // The channel was set first and the obsolete flag second. Seeing both 26.0.0-rc1 and docs
    // shows that the second change did not reset the first.
    QCOMPARE(WindowDriver::dump(tree), QStringLiteral("build-tools/\n"
                                                      "  25.0.3 [25.0.3] ( )\n"
                                                      "  26.0.0-rc1 [26.0.0 rc1] ( )\n"
                                                      "docs [1] ( )\n"
                                                      "platform-tools [25.0.4] (x)\n"));
}

void TestScan::whileScanning()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    // Keeps the next run busy long enough for the checks below to see the window in mid-listing.
    sdk.setControl("delay-ms", "1500");
    WindowDriver::trigger(*window, "actionRescan");

    // Compared without retrying: the window must already be in its scanning state when the trigger
    // returns. A delayed change would also let waits for the completed text, here and in other
    // tests, pass too early.
    QCOMPARE(WindowDriver::status(*window), QStringLiteral("Scanning..."));
    QVERIFY(!WindowDriver::tree(*window)->isEnabled());
    QCOMPARE(WindowDriver::tree(*window)->topLevelItemCount(), 2); // the previous listing stays
    QVERIFY(!WindowDriver::action(*window, "actionRescan")->isEnabled());
    QVERIFY(!WindowDriver::action(*window, "actionChoose_SDK")->isEnabled());
    for (const char *name : scanDependent)
        QVERIFY2(!WindowDriver::action(*window, name)->isEnabled(), name);

    // The tool's own delay uses up 1.5 seconds, so the wait gets more room than the usual five
    // seconds of QTRY_COMPARE.
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, 15000);
    QVERIFY(WindowDriver::tree(*window)->isEnabled());
    QVERIFY(WindowDriver::action(*window, "actionChoose_SDK")->isEnabled());
    for (const char *name : scanDependent)
        QVERIFY2(WindowDriver::action(*window, name)->isEnabled(), name);
}

void TestScan::failure_data()
{
    QTest::addColumn<QString>("fault");
    // The expected start of the status line. A trailing space means that a reason must follow,
    // whose words come from the system and are therefore not compared.
    QTest::addColumn<QString>("status");
    QTest::newRow("non-zero exit code") << "exit" << "Failed to enumerate packages.";
#ifndef Q_OS_WIN // which runs a file by its name, not by its permissions
    QTest::newRow("tool not executable") << "mode" << "Failed to launch sdkmanager: ";
#endif
    QTest::newRow("tool gone") << "gone" << "Failed to launch sdkmanager: ";
}

void TestScan::failure()
{
    QFETCH(QString, fault);
    QFETCH(QString, status);
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    // Taken after a good listing, so any trace of the failed run shows up as a difference.
    const QString before = WindowDriver::dump(WindowDriver::tree(*window));

    if (fault == QLatin1String("exit")) {
        // Its listing is fine; only the exit code says it failed.
        sdk.setCatalogue(QStringLiteral("0\t0\t0\tndk-bundle\t14\tNDK\n"));
        // Had the window parsed this run's output in spite of the exit code, the tree would list
        // ndk-bundle and no longer match the earlier dump.
        sdk.setControl("exit-code", "3");
    } else if (fault == QLatin1String("mode")) {
        // Leaves the file in place but without execute permission, so the process fails to start
        // rather than running and failing.
        QVERIFY(QFile::setPermissions(sdk.toolPath(), QFile::ReadOwner | QFile::WriteOwner));
    } else {
        QVERIFY(QFile::remove(sdk.toolPath()));
    }
    WindowDriver::trigger(*window, "actionRescan");
    QTRY_VERIFY(WindowDriver::status(*window).startsWith(status));
    // For the launch failures the prefix is 29 characters including the space, so at least one
    // more character of reason is required.
    if (status.endsWith(QLatin1Char(' ')))
        QVERIFY(WindowDriver::status(*window).size() > status.size());

    // Nothing of the failed run reaches the tree, and the user is not trapped.
    QCOMPARE(WindowDriver::dump(WindowDriver::tree(*window)), before);
    // The old tree is kept for reading but stays disabled, since it no longer reflects a
    // successful listing.
    QVERIFY(!WindowDriver::tree(*window)->isEnabled());
    for (const char *name : treeIndependent)
        QVERIFY2(WindowDriver::action(*window, name)->isEnabled(), name);
    for (const char *name : treeDependent)
        QVERIFY2(!WindowDriver::action(*window, name)->isEnabled(), name);
    // QProcess emits no finished signal when it fails to start, so its object has to be released
    // on the launch-failure path too.
    QTRY_VERIFY(window->findChildren<QProcess *>().isEmpty());

    // Once mended, Rescan recovers.
    sdk.setControl("exit-code", "");
    // With the "exit" fault the tool file is intact and clearing the exit code is enough. The
    // other two faults need a fresh copy.
    if (fault != QLatin1String("exit")) {
        // QFile::copy() does not overwrite, so a file without execute permission must go first. In
        // the "gone" row there is nothing to remove, which is why the result is ignored.
        QFile::remove(sdk.toolPath());
        QVERIFY(QFile::copy(QStringLiteral(STANDIN_PATH), sdk.toolPath()));
    }
    WindowDriver::trigger(*window, "actionRescan");
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    QVERIFY(WindowDriver::tree(*window)->isEnabled());
}

void TestScan::crashIsReportedOnce()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    sdk.setControl("crash", "1");

    // Every distinct text the label is seen to show, in order, so that a short-lived wrong report
    // is caught as well as the final one.
    QStringList shown;
    auto *label = window->statusBar()->findChild<QLabel *>();
    QVERIFY(label);
    WindowDriver::trigger(*window, "actionRescan");
    // The label has no change signal; every report replaces the whole text, so poll it.
    QTimer watch;
    // Appends only when the text differs from the last entry, so a thousand polls of one message
    // still give one entry. Passing the label as context ends the connection if the label is
    // destroyed.
    connect(&watch, &QTimer::timeout, label, [&shown, label] {
        if (shown.isEmpty() || shown.constLast() != label->text())
            shown << label->text();
    });
    watch.start(1);
    // The process object is released only after both of its end signals have been handled.
    // Waiting for that also proves the window did not block on the crashed child.
    QTRY_VERIFY(window->findChildren<QProcess *>().isEmpty());
    watch.stop();
    // The final text may have been set after the last timer tick, so it is read once more.
    if (shown.constLast() != label->text())
        shown << label->text();

    QCOMPARE(shown.constLast(),
             QStringLiteral("Failed to enumerate packages. ") + endedUnexpectedly(false));
    // QStringList::contains() compares whole entries, so the longer sentence with its reason does
    // not match here. The bare sentence would mean that the crash was reported a second time, as
    // an ordinary failure.
    QVERIFY(!shown.contains(QStringLiteral("Failed to enumerate packages.")));
    QVERIFY(!shown.contains(complete));
    QCOMPARE(WindowDriver::tree(*window)->topLevelItemCount(), 2);
    QVERIFY(WindowDriver::action(*window, "actionRescan")->isEnabled());
}

void TestScan::onlyStandardError()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    // The tool writes nothing on standard output but ends normally. That counts as a successful
    // listing of no packages, so the tree is empty yet enabled, unlike after a failure.
    sdk.setControl("stderr-only", "1");
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    QCOMPARE(WindowDriver::tree(*window)->topLevelItemCount(), 0);
    QVERIFY(WindowDriver::tree(*window)->isEnabled());
    QVERIFY(WindowDriver::action(*window, "actionApply_changes")->isEnabled());
}

void TestScan::emptySdkRootStartsNothing()
{
    const auto window = WindowDriver::open(QByteArray());
    // Called directly, so the refusal is tested whether or not opening the window asked for a
    // scan. The checks follow at once, without waiting, because there is no process to wait for.
    window->startScan();
    QCOMPARE(WindowDriver::status(*window), QStringLiteral("No Android SDK selected."));
    QVERIFY(WindowDriver::action(*window, "actionChoose_SDK")->isEnabled());
    QVERIFY(window->findChildren<QProcess *>().isEmpty());
}

void TestScan::exitWhileScanning()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    // A minute is far longer than the test takes, so the tool can only be gone at the end because
    // the window stopped it.
    sdk.setControl("delay-ms", "60000");
    auto window = WindowDriver::open(sdk.root().toUtf8());
    window->show();
    // The tool must really be running before Exit is triggered; otherwise the test would only
    // cover a process that is still starting.
    QTRY_VERIFY(sdk.pid(1) > 0);
    const qint64 pid = sdk.pid(1);
    QVERIFY(processExists(pid));

    WindowDriver::trigger(*window, "actionE_xit");
    QVERIFY(!window->isVisible());
    // Destroying the window must take the child with it. The next check does not retry, so the
    // process has to be gone by the time the destructor returns.
    window.reset();
    QVERIFY(!processExists(pid));
}

void TestScan::currentToolsTableListing()
{
    FakeSdk sdk(FakeSdk::CmdlineTools);
    sdk.setControl("format", "table");
    // Rows that are awkward for a table: a version with a space and parentheses, a path of four
    // parts, and an empty description. Each must survive parsing, as the dump below shows with
    // "22.1.7171670 (+13)" kept whole and x86_64 three levels down.
    sdk.setCatalogue("1\t0\t0\tcmdline-tools;latest\t23.0.0\tAndroid SDK Command-line Tools (latest)\n"
                     "0\t0\t0\tndk-bundle\t22.1.7171670 (+13)\tNDK\n"
                     "0\t0\t0\tsystem-images;android-37.0;google_apis;x86_64\t6.0.0\tGoogle APIs Image\n"
                     "0\t0\t0\tcmake;9.9.9\t9.9.9\t\n");
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    QTreeWidget *tree = WindowDriver::tree(*window);
    QCOMPARE(WindowDriver::dump(tree), QStringLiteral("cmake/\n"
                                                      "  9.9.9 [9.9.9] ( )\n"
                                                      "cmdline-tools/\n"
                                                      "  latest [23.0.0] (x)\n"
                                                      "ndk-bundle [22.1.7171670 (+13)] ( )\n"
                                                      "system-images/\n"
                                                      "  android-37.0/\n"
                                                      "    google_apis/\n"
                                                      "      x86_64 [6.0.0] ( )\n"));

    // Apply an installation through the wizard, as a user would.
    tree->findItems("x86_64", Qt::MatchRecursive).constFirst()->setCheckState(0, Qt::Checked);
    WindowDriver::trigger(*window, "actionApply_changes");
    auto *wizard = window->findChild<QWizard *>(QStringLiteral("ApplyChangesWizard"));
    QVERIFY(wizard);
    QVERIFY(goToProgressPage(wizard));
    QTRY_VERIFY(wizard->button(QWizard::FinishButton)->isEnabled());
    // Run 1 was the listing, so run 2 is the installation. It receives the full package path,
    // rebuilt from four tree levels, and the channel the listing used.
    QCOMPARE(sdk.arguments(2),
             (QStringList{"system-images;android-37.0;google_apis;x86_64", "--channel=0"}));
    wizard->button(QWizard::FinishButton)->click();

    // Finish starts a new listing as run 3. Its start is awaited first, because the status may
    // still show the completed text of run 1.
    QTRY_COMPARE(sdk.runCount(), 3);
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    // The item is looked up again instead of keeping the earlier pointer, which may not outlive a
    // new listing.
    QCOMPARE(tree->findItems("x86_64", Qt::MatchRecursive).constFirst()->checkState(0), Qt::Checked);
    QTRY_VERIFY(!window->findChild<QWizard *>());
}

void TestScan::failureSaysWhy_data()
{
    QTest::addColumn<QString>("file"); // the real tool's words, under tests/data/tool-errors
    QTest::addColumn<QString>("reason");

    QTest::newRow("no Java") << "java-missing.stderr"
                             << "No Java was found: install Java 17 or newer, or set JAVA_HOME to "
                                "a Java installation.";
    // The expected reason names the folder itself, so a fixed sentence about JAVA_HOME would not
    // pass.
    QTest::newRow("JAVA_HOME names no Java")
        << "java-home-invalid.stderr"
        << "JAVA_HOME names a folder without Java (/usr/lib/jvm/java-11-openjdk-amd64): set it to "
           "a Java installation, or unset it.";
    QTest::newRow("command-line tools on an older Java")
        << "java-too-old-for-cmdline-tools.stderr"
        << "The command-line tools need Java 17 or newer, but Java 11 runs them: install a newer "
           "Java, or set JAVA_HOME to it.";
    QTest::newRow("no network") << "no-network.stderr"
                                << "The package repository could not be reached: check the "
                                   "network connection and the proxy settings.";
    QTest::newRow("a proxy refuses") << "proxy-refused.stderr"
                                     << "A proxy refused the connection to the package "
                                        "repository: check your proxy settings.";
    // An empty reason means the status must be the bare sentence, without a trailing space or a
    // guessed cause.
    QTest::newRow("an unknown cause: the sentence alone") << "package-not-found-2026.stderr"
                                                          << "";
}

// The status line keeps its sentence and says why after it.
void TestScan::failureSaysWhy()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    FakeSdk sdk(FakeSdk::CmdlineTools);
    sdk.setCatalogue(catalogue);
    // The control takes a file path; the tool prints that file's contents on standard error and
    // the listing fails.
    sdk.setControl("error-text", QStringLiteral(TEST_DATA_DIR "/tool-errors/") + file);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    const QString expected = reason.isEmpty()
        ? QStringLiteral("Failed to enumerate packages.")
        : QStringLiteral("Failed to enumerate packages. ") + reason;
    QTRY_COMPARE(WindowDriver::status(*window), expected);
    QTRY_VERIFY(window->findChildren<QProcess *>().isEmpty());
    // A failure with these causes must not set off another attempt. Only oldToolsCannotRun()
    // expects a second run.
    QCOMPARE(sdk.runCount(), 1);
}

void TestScan::toolOutput()
{
    FakeSdk sdk(FakeSdk::CmdlineTools);
    sdk.setCatalogue(catalogue);
    // Holds the first listing open long enough to find the action still disabled.
    sdk.setControl("delay-ms", "300");
    sdk.setControl("error-text", QStringLiteral(TEST_DATA_DIR "/tool-errors/java-missing.stderr"));
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QAction *action = WindowDriver::action(*window, "actionTool_output");
    // Nothing to show before a listing has ended.
    QVERIFY(!action->isEnabled());
    QTRY_VERIFY(WindowDriver::status(*window).startsWith("Failed to enumerate packages. "));
    QVERIFY(action->isEnabled());

    ModalAnswerer answerer;
    QString command;
    QString result;
    QString errorText;
    QString report;
    // The handler copies the dialog's texts out and the comparisons come after the trigger. A
    // failing QCOMPARE inside the lambda would return from the lambda only, leaving the modal
    // dialog open and the test running.
    answerer.setOtherHandler([&](QWidget *modal) {
        if (modal->objectName() != QLatin1String("ToolOutputDialog"))
            return;
        command = modal->findChild<QLineEdit *>("commandEdit")->text();
        result = modal->findChild<QLabel *>("resultLabel")->text();
        errorText = modal->findChild<QPlainTextEdit *>("errorView")->toPlainText();
        modal->findChild<QPushButton *>("copyButton")->click();
        report = QGuiApplication::clipboard()->text();
        static_cast<QDialog *>(modal)->reject();
    });
    WindowDriver::trigger(*window, "actionTool_output");

    // No quotes are expected around this path, whereas the path with a control character in
    // toolOutputWritesOutControls() appears in single quotes.
    QCOMPARE(command, QDir::toNativeSeparators(sdk.toolPath()) + " --list --verbose --channel=0");
    QCOMPARE(result, QStringLiteral("Exit code 1"));
    const QString recorded = QString::fromUtf8(readTestData("tool-errors/java-missing.stderr"));
    QCOMPARE(errorText, recorded);
    // Copied whole, ready for a bug report.
    QVERIFY(report.contains(command));
    QVERIFY(report.contains(recorded));
}

// The SDK's folder, the tool's words on both channels: every part of the dialog, and the
// report it copies, writes out the controls that would reorder the text.
void TestScan::toolOutputWritesOutControls()
{
#ifdef Q_OS_WIN
    QSKIP("Names the SDK's folder with a control, through a symbolic link");
#else
    FakeSdk sdk;
    QTemporaryDir scratch;
    // The escape takes exactly four hex digits, so this is "sdk", then U+202E, then "live". The
    // link gives the SDK a folder name of the test's choosing without moving the folder FakeSdk
    // made.
    const QString folder = scratch.filePath(QStringLiteral("sdk\u202Elive"));
    QVERIFY(QFile::link(sdk.root(), folder));
    const QString said = QStringLiteral("Warning: \u2067reversed\u2069 on standard error\n");
    const QString printed = QStringLiteral("Info: \u202Edetnirp on standard output\n");
    QFile error(scratch.filePath(QStringLiteral("error.txt")));
    QFile output(scratch.filePath(QStringLiteral("output.txt")));
    QVERIFY(error.open(QIODevice::WriteOnly) && output.open(QIODevice::WriteOnly));
    error.write(said.toUtf8());
    output.write(printed.toUtf8());
    // Closing flushes the buffered text; the tool is a separate process and would otherwise find
    // the files empty.
    error.close();
    output.close();
    sdk.setControl("error-text", error.fileName());
    sdk.setControl("output-text", output.fileName());
    const auto window = WindowDriver::open(QFile::encodeName(folder));
    QTRY_VERIFY(WindowDriver::action(*window, "actionTool_output")->isEnabled());

    ModalAnswerer answerer;
    QStringList shown;
    QString report;
    answerer.setOtherHandler([&](QWidget *modal) {
        if (modal->objectName() != QLatin1String("ToolOutputDialog"))
            return;
        // The order of reading fixes the order of the expected list below: command, folder,
        // standard error, standard output.
        for (const char *edit : {"commandEdit", "folderEdit"})
            shown << modal->findChild<QLineEdit *>(edit)->text();
        for (const char *view : {"errorView", "outputView"})
            shown << modal->findChild<QPlainTextEdit *>(view)->toPlainText();
        modal->findChild<QPushButton *>("copyButton")->click();
        report = QGuiApplication::clipboard()->text();
        static_cast<QDialog *>(modal)->reject();
    });
    WindowDriver::trigger(*window, "actionTool_output");

    const QString shownFolder = QDir::toNativeSeparators(scratch.path()) + "/sdk<U+202E>live";
    QCOMPARE(shown,
             (QStringList{"'" + shownFolder + "/tools/bin/sdkmanager' --list --verbose --channel=0",
                          shownFolder, "Warning: <U+2067>reversed<U+2069> on standard error\n",
                          "Info: <U+202E>detnirp on standard output\n"}));
    for (const QString &part : qAsConst(shown))
        QVERIFY2(report.contains(part), qPrintable(report));
    // The written-out forms must replace the characters, not stand beside them, so none of the raw
    // controls may remain in the report.
    for (const QChar control : {QChar(0x202E), QChar(0x2067), QChar(0x2069)})
        QVERIFY(!report.contains(control));
#endif
}

void TestScan::busyWhileListing()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    // The window must be shown because isVisible() is false for any child of a hidden window,
    // which would make the bar and button checks meaningless, and because windowHandle() needs a
    // native window.
    window->show();
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    auto *bar = window->statusBar()->findChild<QProgressBar *>("scanBusyBar");
    auto *cancel = window->statusBar()->findChild<QPushButton *>("cancelScanButton");
    QVERIFY(bar && cancel);
    QVERIFY(!bar->isVisible());
    QVERIFY(!cancel->isVisible());
    QWidget *viewport = WindowDriver::tree(*window)->viewport();
    // The cursor the user sees over the tree: the window's, not a widget's setting.
    const auto cursorOverTree = [&] {
        // Moving the pointer makes Qt work out the cursor for the widget beneath it; reading the
        // shape without a move could return an outdated one.
        QTest::mouseMove(viewport, viewport->rect().center());
        return window->windowHandle()->cursor().shape();
    };
    QCOMPARE(cursorOverTree(), Qt::ArrowCursor);

    sdk.setControl("delay-ms", "1000");
    WindowDriver::trigger(*window, "actionRescan");
    // The previous tree stays, greyed, under a wait cursor, with a busy bar beside the text.
    QVERIFY(bar->isVisible());
    QVERIFY(cancel->isVisible());
    QVERIFY(!WindowDriver::tree(*window)->isEnabled());
    QCOMPARE(cursorOverTree(), Qt::WaitCursor);
    QCOMPARE(WindowDriver::tree(*window)->topLevelItemCount(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, 15000);
    QVERIFY(!bar->isVisible());
    QCOMPARE(cursorOverTree(), Qt::ArrowCursor);
}

void TestScan::cancelListing_data()
{
    QTest::addColumn<bool>("byKey"); // Esc, or the Cancel button
    QTest::addColumn<QString>("filterText"); // typed into the filter field first
    QTest::addColumn<bool>("otherChannel"); // the listing was of another channel
    QTest::newRow("Cancel button") << false << QString() << false;
    QTest::newRow("Esc") << true << QString() << false;
    // The first Esc clears what was typed; only the next ends the listing.
    QTest::newRow("Esc in a typed filter") << true << QStringLiteral("plat") << false;
    QTest::newRow("a listing of another channel") << false << QString() << true;
}

void TestScan::cancelListing()
{
    QFETCH(bool, byKey);
    QFETCH(QString, filterText);
    QFETCH(bool, otherChannel);
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    window->show();
    // Key presses depend on focus, which is only dependable once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    QTreeWidget *tree = WindowDriver::tree(*window);
    // A pending tick that the user has not applied. It is part of the dump taken next, so a cancel
    // that rebuilt the tree and lost it would fail the comparison at the end.
    WindowDriver::packageItem(tree, QStringLiteral("build-tools;25.0.3"))
        ->setCheckState(0, Qt::Checked);
    const QString before = WindowDriver::dump(tree);

    // A tool that hangs, as one behind a dead proxy does.
    sdk.setControl("delay-ms", "600000");
    WindowDriver::trigger(*window, otherChannel ? "actionCanary" : "actionRescan");
    // Waits until run 2 is really alive, so that cancelling has a process to stop.
    QTRY_VERIFY(sdk.pid(2) > 0);
    const qint64 pid = sdk.pid(2);
    // The tree of one channel is no tree of another.
    QCOMPARE(tree->topLevelItemCount(), otherChannel ? 0 : 2);
    if (!filterText.isEmpty()) {
        auto *filter = window->findChild<QLineEdit *>(QStringLiteral("filterEdit"));
        filter->setFocus();
        QTest::keyClicks(filter, filterText);
        QTest::keyClick(filter, Qt::Key_Escape);
        QVERIFY(filter->text().isEmpty());
        // The first Esc belongs to the filter field alone: the text is gone, but the listing and
        // its process go on. The second, in the now empty field, reaches the cancel.
        QCOMPARE(WindowDriver::status(*window), QStringLiteral("Scanning..."));
        QVERIFY(processExists(pid));
        QTest::keyClick(filter, Qt::Key_Escape);
    } else if (byKey) {
        QTest::keyClick(window.get(), Qt::Key_Escape);
    } else {
        window->statusBar()->findChild<QPushButton *>("cancelScanButton")->click();
    }

    // The window reports the cancel at once, while the process is given time to die, which is why
    // only the checks after this one retry.
    QCOMPARE(WindowDriver::status(*window), QStringLiteral("Scan cancelled."));
    QTRY_VERIFY(!processExists(pid));
    QTRY_VERIFY(window->findChildren<QProcess *>().isEmpty());
    for (const char *name : treeIndependent)
        QVERIFY2(WindowDriver::action(*window, name)->isEnabled(), name);
    if (otherChannel) {
        // The old tree belonged to Stable and no Canary listing arrived, so there is nothing valid
        // to restore. The settings actions remain on as the way out.
        QCOMPARE(tree->topLevelItemCount(), 0);
        QVERIFY(!tree->isEnabled());
        // Back to Stable, as a user stuck on a channel would go.
        sdk.setControl("delay-ms", "0");
        WindowDriver::trigger(*window, "actionStable");
        QTRY_COMPARE(WindowDriver::status(*window), complete);
        // Run 1 opened the window, run 2 was the cancelled Canary listing, and run 3 is this one.
        // The channel is the last argument.
        QCOMPARE(sdk.arguments(3).constLast(), QStringLiteral("--channel=0"));
        return;
    }
    // The tree of before, this folder's and channel's, is as usable as it was, ticks and all.
    QCOMPARE(WindowDriver::dump(tree), before);
    QVERIFY(tree->isEnabled());
    for (const char *name : treeDependent)
        QVERIFY2(WindowDriver::action(*window, name)->isEnabled(), name);
}

void TestScan::oldToolsCannotRun_data()
{
    QTest::addColumn<bool>("withCommandLineTools");
    QTest::newRow("command-line tools beside them") << true;
    QTest::newRow("old tools only") << false;
}

// The old SDK Tools cannot run on Java 9 or newer: the command-line tools list instead, and
// carry out the changes; without them the user learns what to install.
void TestScan::oldToolsCannotRun()
{
    QFETCH(bool, withCommandLineTools);
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    sdk.setControl("error-text",
                   QStringLiteral(TEST_DATA_DIR "/tool-errors/java-too-new-for-old-tools.stderr"));
    // Limits the error to the old tools, so the command-line tools still list when they are
    // present.
    sdk.setControl("error-package", "tools");
    if (withCommandLineTools)
        sdk.addTool(FakeSdk::CmdlineTools);
    const auto window = WindowDriver::open(sdk.root().toUtf8());

    if (!withCommandLineTools) {
        QTRY_COMPARE(WindowDriver::status(*window),
                     QStringLiteral("Failed to enumerate packages. The old SDK Tools cannot run on "
                                    "Java 9 or newer: install the Android SDK Command-line Tools "
                                    "(cmdline-tools/latest), or run the old tools with Java 8."));
        // Without another tool to turn to, the same one must not be tried again.
        QCOMPARE(sdk.runCount(), 1);
        return;
    }
    // The completed text is followed by a space and a note, because the user should learn that
    // another tool did the listing.
    QTRY_VERIFY(WindowDriver::status(*window).startsWith(complete + QLatin1Char(' ')));
    QVERIFY2(WindowDriver::status(*window).contains("command-line tools listed"),
             qPrintable(WindowDriver::status(*window)));
    // Run 1 is the old tool, which fails, and run 2 the command-line tools, which succeed. The
    // program paths below confirm that order.
    QCOMPARE(sdk.runCount(), 2);
    QVERIFY(sdk.program(1).contains(QLatin1String("/tools/bin/")));
    QVERIFY(sdk.program(2).contains(QLatin1String("/cmdline-tools/latest/bin/")));

    // The changes go through the tool that listed.
    QTreeWidget *tree = WindowDriver::tree(*window);
    tree->findItems("25.0.3", Qt::MatchRecursive).constFirst()->setCheckState(0, Qt::Checked);
    WindowDriver::trigger(*window, "actionApply_changes");
    auto *wizard = window->findChild<QWizard *>(QStringLiteral("ApplyChangesWizard"));
    QVERIFY(wizard);
    QVERIFY(goToProgressPage(wizard));
    QTRY_VERIFY(wizard->button(QWizard::FinishButton)->isEnabled());
    QCOMPARE(sdk.runCount(), 3);
    QVERIFY(sdk.program(3).contains(QLatin1String("/cmdline-tools/latest/bin/")));
    QCOMPARE(wizard->currentPage()->subTitle(), QStringLiteral("All operations completed."));
    wizard->button(QWizard::FinishButton)->click();
    // The listing after Finish again takes two runs, as it did at opening: 3 + 2 = 5.
    QTRY_COMPARE(sdk.runCount(), 5);
}

void TestScan::listingTooLarge()
{
    // Bounded at 1 MB here; the program's bound is 512 MB.
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    sdk.setControl("flood-stdout", "8000000");
    QCOMPARE(PackageScan::defaultOutputLimit, qint64(512) << 20);
    // Uses the scan without a window to pass a small limit: 1 << 20 is 1048576, which the flood of
    // 8000000 exceeds many times over.
    PackageScan scan(sdk.root(), {}, {"--list", "--verbose", "--channel=0"}, nullptr, 1 << 20);
    // Must be attached before start(), or a signal emitted early would be missed.
    QSignalSpy finished(&scan, &PackageScan::finished);
    scan.start();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(scan.outcome(), PackageScan::TooLarge);
    QCOMPARE(scan.errorString(),
             QStringLiteral("The listing grew larger than 1 MB; the tool was stopped."));
    // What was read before the limit is dropped, so a caller cannot mistake a truncated listing
    // for a full one.
    QVERIFY(scan.listing().isEmpty());
    QTRY_VERIFY(sdk.pid(1) > 0);
    // The signal may come before the child has ended, so the end of the process and the release of
    // its object are both awaited.
    QTRY_VERIFY(!processExists(sdk.pid(1)));
    QTRY_VERIFY(scan.findChildren<QProcess *>().isEmpty());
}

// Creates the application object that widgets need before running the slots. The moc output is
// included after it because the Q_OBJECT class is defined in this source file rather than in a
// header.
QTEST_MAIN(TestScan)
#include "tst_scan.moc"
