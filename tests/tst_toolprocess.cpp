// ToolProcess: the tool goes together with the child it started, however it is ended and
// when it ends by itself, and it does not outlive the process that started it. On Linux
// every case also checks that nothing else is left, the watchdog included.
#include "tool/toolarguments.h"
#include "tool/toolprocess.h"
#include "tool/toolrun.h"

#include "childreaper.h"
#include "fakesdk.h"

#include <QPointer>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace {

// For sanitizer builds on a busy machine; no speed is measured.
constexpr int timeout = 60000;

enum Ending { EndGroup, EndGroupAndWait, Destroyed, Released, RunDestroyed, OnItsOwn };

// A tool that stays on SIGTERM, as its child does; both record their pids where the
// stand-in would, in the SDK given as $0.
const QString termIgnoringTool = QStringLiteral(
    R"(trap '' TERM; d="$0/.standin/runs/1"; mkdir -p "$d"; sleep 600 & )"
    R"(echo $! > "$d/grandchild-pid"; echo $$ > "$d/pid"; wait)");

} // namespace

class TestToolProcess : public QObject
{
    Q_OBJECT

private slots:
    void endedWithItsChild_data();
    void endedWithItsChild();
    void parentsEndEndsTheTool_data();
    void parentsEndEndsTheTool();

private:
    ChildReaper reaper;
};

void TestToolProcess::endedWithItsChild_data()
{
    QTest::addColumn<int>("ending");
    QTest::addColumn<bool>("ignoresTerm");

    QTest::newRow("endGroup()") << int(EndGroup) << false;
    QTest::newRow("endGroupAndWait()") << int(EndGroupAndWait) << false;
    QTest::newRow("destroyed") << int(Destroyed) << false;
    QTest::newRow("ToolRun::release()") << int(Released) << false;
    QTest::newRow("its ToolRun destroyed") << int(RunDestroyed) << false;
    QTest::newRow("the tool ends by itself") << int(OnItsOwn) << false;
#ifdef Q_OS_UNIX
    QTest::newRow("endGroup(), SIGTERM ignored") << int(EndGroup) << true;
    QTest::newRow("destroyed, SIGTERM ignored") << int(Destroyed) << true;
#endif
}

void TestToolProcess::endedWithItsChild()
{
    QFETCH(int, ending);
    QFETCH(bool, ignoresTerm);
    FakeSdk sdk;
    sdk.setControl(QStringLiteral("grandchild"), QStringLiteral("1"));
    if (ending != OnItsOwn)
        sdk.setControl(QStringLiteral("delay-ms"), QStringLiteral("600000"));
    QObject owner;
    QPointer<ToolRun> run;
    QPointer<ToolProcess> tool;
    if (ending == Released || ending == RunDestroyed) {
        run = new ToolRun(sdk.root(), sdk.toolPath(), ToolArguments::listingArguments(false, 0),
                          &owner);
        run->start();
        tool = run->findChild<ToolProcess *>();
        QVERIFY(tool);
    } else {
        tool = new ToolProcess(&owner);
        if (ignoresTerm)
            tool->start(QStringLiteral("/bin/sh"),
                        {QStringLiteral("-c"), termIgnoringTool, sdk.root()});
        else
            tool->start(sdk.toolPath(), ToolArguments::listingArguments(false, 0));
    }
    QTRY_VERIFY_WITH_TIMEOUT(sdk.pid(1) > 0 && sdk.grandchildPid(1) > 0, timeout);
    const qint64 pid = sdk.pid(1);
    const qint64 grandchild = sdk.grandchildPid(1);
    if (ending != OnItsOwn) {
        QVERIFY(processExists(grandchild));
#ifdef Q_OS_UNIX
        // The child is in the group the tool leads, which is not the test's.
        QCOMPARE(qint64(getpgid(pid_t(grandchild))), pid);
        QVERIFY(getpgrp() != pid);
#endif
    }

    switch (ending) {
    case EndGroup:
        tool->endGroup();
        break;
    case EndGroupAndWait:
        tool->endGroupAndWait();
        QCOMPARE(tool->state(), QProcess::NotRunning);
        break;
    case Destroyed:
        delete tool;
        break;
    case Released:
        run->release();
        QTRY_VERIFY_WITH_TIMEOUT(!tool, timeout);
        break;
    case RunDestroyed:
        delete run;
        QVERIFY(!tool);
        break;
    case OnItsOwn:
        break;
    }
    // Only once the process object has seen its tool end may the test reap anything.
    QTRY_VERIFY_WITH_TIMEOUT(!tool || tool->state() == QProcess::NotRunning, timeout);
    if (tool)
        QCOMPARE(tool->exitStatus(),
                 ending == OnItsOwn ? QProcess::NormalExit : QProcess::CrashExit);
    QTRY_VERIFY_WITH_TIMEOUT(ChildReaper::gone(pid), timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ChildReaper::gone(grandchild), timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ChildReaper::livingChildren().isEmpty(), timeout);
}

void TestToolProcess::parentsEndEndsTheTool_data()
{
    QTest::addColumn<bool>("killed"); // or leaves through exit(), destroying nothing

    QTest::newRow("parent killed (SIGKILL, TerminateProcess)") << true;
    QTest::newRow("parent leaves through exit()") << false;
}

void TestToolProcess::parentsEndEndsTheTool()
{
    QFETCH(bool, killed);
#ifndef Q_OS_UNIX
    if (!killed)
        QSKIP("exit() ends a Windows program as any other end does.");
#endif
    FakeSdk sdk;
    sdk.setControl(QStringLiteral("grandchild"), QStringLiteral("1"));
    sdk.setControl(QStringLiteral("delay-ms"), QStringLiteral("600000"));
    QProcess holder;
    holder.setProcessChannelMode(QProcess::ForwardedChannels);
    holder.start(QStringLiteral(HOLDER_PATH), {sdk.toolPath(), QStringLiteral("--list")});
    QTRY_VERIFY_WITH_TIMEOUT(sdk.pid(1) > 0 && sdk.grandchildPid(1) > 0, timeout);
    const qint64 pid = sdk.pid(1);
    const qint64 grandchild = sdk.grandchildPid(1);
    QVERIFY(processExists(pid));
    QVERIFY(processExists(grandchild));

    if (!killed)
        holder.write("exit\n");
#ifdef Q_OS_UNIX
    else
        ::kill(pid_t(holder.processId()), SIGKILL);
#else
    else
        holder.kill();
#endif
    QTRY_COMPARE_WITH_TIMEOUT(holder.state(), QProcess::NotRunning, timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ChildReaper::gone(pid), timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ChildReaper::gone(grandchild), timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ChildReaper::livingChildren().isEmpty(), timeout);
}

QTEST_MAIN(TestToolProcess)
#include "tst_toolprocess.moc"
