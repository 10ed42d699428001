#include "app/mainwindow.h"

#include "fakesdk.h"
#include "windowdriver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QWizard>
#include <QtTest>

namespace {

const QString complete = QStringLiteral("Scan complete.");
const QString catalogue = QStringLiteral("1\t0\t0\tplatform-tools\t25.0.4\tAndroid SDK Platform-Tools\n"
                                         "0\t0\t0\tbuild-tools;25.0.3\t25.0.3\tBuild-Tools 25.0.3\n"
                                         "0\t2\t0\tbuild-tools;26.0.0-rc1\t26.0.0 rc1\tBuild-Tools 26 rc1\n"
                                         "0\t0\t1\tdocs\t1\tDocumentation for Android SDK\n");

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
};

void TestScan::listingArguments_data()
{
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
        QTRY_COMPARE(WindowDriver::status(*window), complete);
    }
    const int run = trigger.size() + 1;
    QCOMPARE(sdk.runCount(), run);
    QCOMPARE(sdk.arguments(run), expected);
    QCOMPARE(QDir(sdk.workingDirectory(run)), QDir(sdk.root()));
}

void TestScan::followsTheChannelAndObsoleteSettings()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    QTreeWidget *tree = WindowDriver::tree(*window);
    QCOMPARE(WindowDriver::dump(tree), QStringLiteral("build-tools/\n"
                                                      "  25.0.3 [25.0.3] ( )\n"
                                                      "platform-tools [25.0.4] (x)\n"));
    WindowDriver::trigger(*window, "actionDev");
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    WindowDriver::trigger(*window, "actionInclude_obsolete_packages");
    QTRY_COMPARE(WindowDriver::status(*window), complete);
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
    sdk.setControl("delay-ms", "1500");
    WindowDriver::trigger(*window, "actionRescan");

    QCOMPARE(WindowDriver::status(*window), QStringLiteral("Scanning..."));
    QVERIFY(!WindowDriver::tree(*window)->isEnabled());
    QCOMPARE(WindowDriver::tree(*window)->topLevelItemCount(), 2); // the previous listing stays
    QVERIFY(!WindowDriver::action(*window, "actionRescan")->isEnabled());
    QVERIFY(!WindowDriver::action(*window, "actionChoose_SDK")->isEnabled());
    for (const char *name : scanDependent)
        QVERIFY2(!WindowDriver::action(*window, name)->isEnabled(), name);

    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, 15000);
    QVERIFY(WindowDriver::tree(*window)->isEnabled());
    QVERIFY(WindowDriver::action(*window, "actionChoose_SDK")->isEnabled());
    for (const char *name : scanDependent)
        QVERIFY2(WindowDriver::action(*window, name)->isEnabled(), name);
}

void TestScan::failure_data()
{
    QTest::addColumn<QString>("fault");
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
    const QString before = WindowDriver::dump(WindowDriver::tree(*window));

    if (fault == QLatin1String("exit")) {
        // Its listing is fine; only the exit code says it failed.
        sdk.setCatalogue(QStringLiteral("0\t0\t0\tndk-bundle\t14\tNDK\n"));
        sdk.setControl("exit-code", "3");
    } else if (fault == QLatin1String("mode")) {
        QVERIFY(QFile::setPermissions(sdk.toolPath(), QFile::ReadOwner | QFile::WriteOwner));
    } else {
        QVERIFY(QFile::remove(sdk.toolPath()));
    }
    WindowDriver::trigger(*window, "actionRescan");
    QTRY_VERIFY(WindowDriver::status(*window).startsWith(status));
    if (status.endsWith(QLatin1Char(' ')))
        QVERIFY(WindowDriver::status(*window).size() > status.size());

    // Nothing of the failed run reaches the tree, and the user is not trapped.
    QCOMPARE(WindowDriver::dump(WindowDriver::tree(*window)), before);
    QVERIFY(!WindowDriver::tree(*window)->isEnabled());
    for (const char *name : treeIndependent)
        QVERIFY2(WindowDriver::action(*window, name)->isEnabled(), name);
    for (const char *name : treeDependent)
        QVERIFY2(!WindowDriver::action(*window, name)->isEnabled(), name);
    QTRY_VERIFY(window->findChildren<QProcess *>().isEmpty());

    // Once mended, Rescan recovers.
    sdk.setControl("exit-code", "");
    if (fault != QLatin1String("exit")) {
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

    QStringList shown;
    auto *label = window->statusBar()->findChild<QLabel *>();
    QVERIFY(label);
    WindowDriver::trigger(*window, "actionRescan");
    // The label has no change signal; every report replaces the whole text, so poll it.
    QTimer watch;
    connect(&watch, &QTimer::timeout, label, [&shown, label] {
        if (shown.isEmpty() || shown.constLast() != label->text())
            shown << label->text();
    });
    watch.start(1);
    // The process object is released only after both of its end signals have been handled.
    // Waiting for that also proves the window did not block on the crashed child.
    QTRY_VERIFY(window->findChildren<QProcess *>().isEmpty());
    watch.stop();
    if (shown.constLast() != label->text())
        shown << label->text();

    QCOMPARE(shown.constLast(), QStringLiteral("Failed to launch sdkmanager: Process crashed"));
    QVERIFY(!shown.contains(QStringLiteral("Failed to enumerate packages.")));
    QVERIFY(!shown.contains(complete));
    QCOMPARE(WindowDriver::tree(*window)->topLevelItemCount(), 2);
    QVERIFY(WindowDriver::action(*window, "actionRescan")->isEnabled());
}

void TestScan::onlyStandardError()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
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
    window->startScan();
    QCOMPARE(WindowDriver::status(*window), QStringLiteral("No Android SDK selected."));
    QVERIFY(WindowDriver::action(*window, "actionChoose_SDK")->isEnabled());
    QVERIFY(window->findChildren<QProcess *>().isEmpty());
}

void TestScan::exitWhileScanning()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    sdk.setControl("delay-ms", "60000");
    auto window = WindowDriver::open(sdk.root().toUtf8());
    window->show();
    QTRY_VERIFY(sdk.pid(1) > 0);
    const qint64 pid = sdk.pid(1);
    QVERIFY(processExists(pid));

    WindowDriver::trigger(*window, "actionE_xit");
    QVERIFY(!window->isVisible());
    window.reset();
    QVERIFY(!processExists(pid));
}

void TestScan::currentToolsTableListing()
{
    FakeSdk sdk(FakeSdk::CmdlineTools);
    sdk.setControl("format", "table");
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
    wizard->findChild<QCheckBox *>(QStringLiteral("acceptCheck"))->setChecked(true);
    wizard->next();
    wizard->next();
    QTRY_VERIFY(wizard->button(QWizard::FinishButton)->isEnabled());
    QCOMPARE(sdk.arguments(2),
             (QStringList{"system-images;android-37.0;google_apis;x86_64", "--channel=0"}));
    wizard->button(QWizard::FinishButton)->click();

    QTRY_COMPARE(sdk.runCount(), 3);
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    QCOMPARE(tree->findItems("x86_64", Qt::MatchRecursive).constFirst()->checkState(0), Qt::Checked);
    QTRY_VERIFY(!window->findChild<QWizard *>());
}

QTEST_MAIN(TestScan)
#include "tst_scan.moc"
