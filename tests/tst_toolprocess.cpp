// ToolProcess: the tool goes together with the child it started, however it is ended and
// when it ends by itself, and it does not outlive the process that started it. On Linux
// every case also checks that nothing else is left, the watchdog included, and holds for a
// child that left the tool's process group and session as well.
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
// stand-in would, in the SDK given as $0. With "setsid" as $1 the child leaves the tool's
// group and session.
const QString termIgnoringTool = QStringLiteral(
    R"(trap '' TERM; d="$0/.standin/runs/1"; mkdir -p "$d"; $1 sleep 600 & )"
    R"(echo $! > "$d/grandchild-pid"; echo $$ > "$d/pid"; wait)");

// The stand-in's grandchild control: a child in the tool's group, or one that left it.
QString grandchildControl(bool leavesGroup)
{
    return leavesGroup ? QStringLiteral("setsid") : QStringLiteral("1");
}

} // namespace

class TestToolProcess : public QObject
{
    Q_OBJECT

private slots:
    void endedWithItsChild_data();
    void endedWithItsChild();
    void parentsEndEndsTheTool_data();
    void parentsEndEndsTheTool();
    void endsAsTheToolEnds_data();
    void endsAsTheToolEnds();
    void launchFailure();

private:
    ChildReaper reaper;
};

void TestToolProcess::endedWithItsChild_data()
{
    QTest::addColumn<int>("ending");
    QTest::addColumn<bool>("ignoresTerm");
    QTest::addColumn<bool>("leavesGroup"); // the child calls setsid()

    QTest::newRow("endGroup()") << int(EndGroup) << false << false;
    QTest::newRow("endGroupAndWait()") << int(EndGroupAndWait) << false << false;
    QTest::newRow("destroyed") << int(Destroyed) << false << false;
    QTest::newRow("ToolRun::release()") << int(Released) << false << false;
    QTest::newRow("its ToolRun destroyed") << int(RunDestroyed) << false << false;
    QTest::newRow("the tool ends by itself") << int(OnItsOwn) << false << false;
#ifdef Q_OS_UNIX
    QTest::newRow("endGroup(), SIGTERM ignored") << int(EndGroup) << true << false;
    QTest::newRow("destroyed, SIGTERM ignored") << int(Destroyed) << true << false;
#endif
#ifdef Q_OS_LINUX
    QTest::newRow("setsid child, endGroup()") << int(EndGroup) << false << true;
    QTest::newRow("setsid child, endGroupAndWait()") << int(EndGroupAndWait) << false << true;
    QTest::newRow("setsid child, destroyed") << int(Destroyed) << false << true;
    QTest::newRow("setsid child, ToolRun::release()") << int(Released) << false << true;
    QTest::newRow("setsid child, its ToolRun destroyed") << int(RunDestroyed) << false << true;
    QTest::newRow("setsid child, the tool ends by itself") << int(OnItsOwn) << false << true;
    QTest::newRow("setsid child, endGroup(), SIGTERM ignored") << int(EndGroup) << true << true;
    QTest::newRow("setsid child, destroyed, SIGTERM ignored") << int(Destroyed) << true << true;
#endif
}

void TestToolProcess::endedWithItsChild()
{
    QFETCH(int, ending);
    QFETCH(bool, ignoresTerm);
    QFETCH(bool, leavesGroup);
    FakeSdk sdk;
    sdk.setControl(QStringLiteral("grandchild"), grandchildControl(leavesGroup));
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
                        {QStringLiteral("-c"), termIgnoringTool, sdk.root(),
                         leavesGroup ? QStringLiteral("setsid") : QString()});
        else
            tool->start(sdk.toolPath(), ToolArguments::listingArguments(false, 0));
    }
    QTRY_VERIFY_WITH_TIMEOUT(sdk.pid(1) > 0 && sdk.grandchildPid(1) > 0, timeout);
    const qint64 pid = sdk.pid(1);
    const qint64 grandchild = sdk.grandchildPid(1);
    if (ending != OnItsOwn) {
        QVERIFY(processExists(grandchild));
#ifdef Q_OS_UNIX
        // The child is in the group the tool leads, which is not the test's, or in a session
        // of its own, out of the tool's reach.
        if (leavesGroup)
            QTRY_COMPARE_WITH_TIMEOUT(qint64(getsid(pid_t(grandchild))), grandchild, timeout);
        else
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
    QTest::addColumn<bool>("leavesGroup");

    QTest::newRow("parent killed (SIGKILL, TerminateProcess)") << true << false;
    QTest::newRow("parent leaves through exit()") << false << false;
#ifdef Q_OS_LINUX
    QTest::newRow("setsid child, parent killed") << true << true;
    QTest::newRow("setsid child, parent leaves through exit()") << false << true;
#endif
}

void TestToolProcess::parentsEndEndsTheTool()
{
    QFETCH(bool, killed);
    QFETCH(bool, leavesGroup);
#ifndef Q_OS_UNIX
    if (!killed)
        QSKIP("exit() ends a Windows program as any other end does.");
#endif
    FakeSdk sdk;
    sdk.setControl(QStringLiteral("grandchild"), grandchildControl(leavesGroup));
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

void TestToolProcess::endsAsTheToolEnds_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<int>("exitCode"); // the signal's number for a crash

    QTest::newRow("exit code 0") << QStringLiteral("exit 0") << int(QProcess::NormalExit) << 0;
    QTest::newRow("exit code 3") << QStringLiteral("exit 3") << int(QProcess::NormalExit) << 3;
    QTest::newRow("exit code 255")
        << QStringLiteral("exit 255") << int(QProcess::NormalExit) << 255;
#ifdef Q_OS_UNIX
    QTest::newRow("killed by SIGSEGV")
        << QStringLiteral("kill -SEGV $$") << int(QProcess::CrashExit) << int(SIGSEGV);
    QTest::newRow("killed by SIGKILL")
        << QStringLiteral("kill -KILL $$") << int(QProcess::CrashExit) << int(SIGKILL);
#endif
}

// Whatever stands between tamberly and the tool, the process object sees the tool's own end.
void TestToolProcess::endsAsTheToolEnds()
{
#ifndef Q_OS_UNIX
    QSKIP("Needs a POSIX shell");
#else
    QFETCH(QString, script);
    QFETCH(int, exitStatus);
    QFETCH(int, exitCode);
    ToolProcess tool;
    tool.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    QVERIFY(tool.waitForFinished(timeout));
    QCOMPARE(int(tool.exitStatus()), exitStatus);
    QCOMPARE(tool.exitCode(), exitCode);
    QVERIFY(ChildReaper::livingChildren().isEmpty());
#endif
}

void TestToolProcess::launchFailure()
{
    // A file that cannot run: the exec fails below whatever forked it.
    QTemporaryDir directory;
    const QString program = directory.filePath(QStringLiteral("sdkmanager"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a program\n");
    file.close();
    QObject owner;
    auto *tool = new ToolProcess(&owner);
    QList<QProcess::ProcessError> errors;
    connect(tool, &QProcess::errorOccurred, &owner,
            [&errors](QProcess::ProcessError error) { errors << error; });
    tool->start(program, {});
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), timeout);
    QCOMPARE(errors, QList<QProcess::ProcessError>{QProcess::FailedToStart});
    QTRY_COMPARE_WITH_TIMEOUT(tool->state(), QProcess::NotRunning, timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ChildReaper::livingChildren().isEmpty(), timeout);
}

QTEST_MAIN(TestToolProcess)
#include "tst_toolprocess.moc"
