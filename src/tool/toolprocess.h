#pragma once

#include <QProcess>

// A process for the tool that takes everything the tool starts with it. The tool leads a
// process group of its own (on Windows: a job object it is in before it runs), and ending
// it ends the whole group. Whatever the tool leaves behind when it ends is ended too.
//
// tamberly's own end, even by SIGKILL, ends the group as well: on Linux the tool gets a
// parent-death signal, and a watchdog forked before the tool's exec ends the tool's
// children once the pipe only tamberly writes to reaches its end. On Windows the job is
// killed when its last handle, tamberly's, is closed.
//
// Start it from the thread that lives as long as tamberly (the GUI thread): Linux sends
// the parent-death signal when the starting thread ends.
class ToolProcess : public QProcess
{
    Q_OBJECT

public:
    // How long the tool and its children have to end after being asked, before they are
    // killed.
    static constexpr int gracePeriodMs = 2000;

    explicit ToolProcess(QObject *parent = nullptr);
    ~ToolProcess() override;

    // Asks the tool and everything it started to end and kills what is left after the
    // grace period. Returns at once; finished() tells when the tool is gone.
    void endGroup();
    // The same, returning once the tool is gone: at most the grace period when the tool
    // does not end by itself. For destructors.
    void endGroupAndWait();

protected:
#ifdef Q_OS_UNIX
    void setupChildProcess() override;
#endif

private:
    void onStateChanged(QProcess::ProcessState state);
    // Sends the end to the group (on Windows, ends the job at once).
    void signalGroup(bool force);
    void releaseGroup();

#ifdef Q_OS_UNIX
    // The watchdog's pipe: tamberly holds the write end, the watchdog the read end.
    int watchdogPipe[2] = {-1, -1};
    qint64 ownPid = 0;
#endif
#ifdef Q_OS_WIN
    void *job = nullptr;
#endif
};
