// tamberly itself, as a child process, ended by a signal while its tool is held in a listing
// or an installation: SIGTERM, SIGINT and SIGHUP through its normal shutdown, SIGKILL
// outright. Neither the tool nor the child the tool started may be left, nor anything else,
// even where that child left the tool's process group and session.
#include "catalogueentry.h"
#include "childreaper.h"
#include "fakesdk.h"

#include <QProcess>
#include <QtTest>

#include <csignal>

namespace {

// A sanitizer build of tamberly starts slowly on a busy machine; no speed is measured.
constexpr int timeout = 60000;

const CatalogueEntry buildTools{QStringLiteral("build-tools;25.0.3"), QStringLiteral("25.0.3"),
                                QStringLiteral("Android SDK Build-Tools 25.0.3"), false};

} // namespace

class TestShutdown : public QObject
{
    Q_OBJECT

private slots:
    void nothingOutlivesTamberly_data();
    void nothingOutlivesTamberly();

private:
    ChildReaper reaper;
};

void TestShutdown::nothingOutlivesTamberly_data()
{
    QTest::addColumn<bool>("installing"); // or listing
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("leavesGroup"); // the tool's child calls setsid()

    const std::pair<const char *, int> signalNames[] = {
        {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}, {"SIGKILL", SIGKILL}};
    for (const bool installing : {false, true}) {
        for (const auto &[name, number] : signalNames)
            QTest::addRow("%s during %s", name, installing ? "an installation" : "a listing")
                << installing << number << false;
    }
#ifdef Q_OS_LINUX
    for (const bool installing : {false, true}) {
        for (const int number : {SIGTERM, SIGKILL})
            QTest::addRow("%s during %s, setsid child", number == SIGKILL ? "SIGKILL" : "SIGTERM",
                          installing ? "an installation" : "a listing")
                << installing << number << true;
    }
#endif
}

void TestShutdown::nothingOutlivesTamberly()
{
    QFETCH(bool, installing);
    QFETCH(int, signalNumber);
    QFETCH(bool, leavesGroup);
    FakeSdk sdk;
    sdk.setCatalogue(catalogueOf({buildTools}));
    sdk.setControl(QStringLiteral("grandchild"),
                   leavesGroup ? QStringLiteral("setsid") : QStringLiteral("1"));
    sdk.setControl(QStringLiteral("delay-ms"), QStringLiteral("600000"));

    QProcess tamberly;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ANDROID_SDK_HOME"), sdk.root());
    tamberly.setProcessEnvironment(environment);
    tamberly.setProcessChannelMode(QProcess::MergedChannels);
    if (installing)
        tamberly.start(QStringLiteral(WIZARD_RUNNER_PATH), {sdk.root(), buildTools.path});
    else
        tamberly.start(QStringLiteral(TAMBERLY_PATH), {});
    QTRY_VERIFY_WITH_TIMEOUT(sdk.pid(1) > 0 && sdk.grandchildPid(1) > 0, timeout);
    QCOMPARE(sdk.arguments(1).constFirst(),
             installing ? buildTools.path : QStringLiteral("--list"));
    const qint64 tool = sdk.pid(1);
    const qint64 grandchild = sdk.grandchildPid(1);
    QVERIFY(processExists(tool));
    QVERIFY(processExists(grandchild));

    ::kill(pid_t(tamberly.processId()), signalNumber);
    QTRY_COMPARE_WITH_TIMEOUT(tamberly.state(), QProcess::NotRunning, timeout);
    if (signalNumber == SIGKILL) {
        QCOMPARE(tamberly.exitStatus(), QProcess::CrashExit);
    } else {
        // Through the normal shutdown, sanitizer leak checks and all, with nothing to report.
        const QByteArray said = tamberly.readAll();
        QVERIFY2(tamberly.exitStatus() == QProcess::NormalExit, said.constData());
        QVERIFY2(tamberly.exitCode() == 0, said.constData());
    }
    QTRY_VERIFY_WITH_TIMEOUT(ChildReaper::gone(tool), timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ChildReaper::gone(grandchild), timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ChildReaper::livingChildren().isEmpty(), timeout);
    QCOMPARE(sdk.runCount(), 1);
}

QTEST_MAIN(TestShutdown)
#include "tst_shutdown.moc"
