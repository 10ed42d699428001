#pragma once

#include <QProcess>

// A process for the tool that takes everything the tool starts with it. The tool leads a
// process group of its own (on Windows: a job object it is in before it runs), and ending
// it ends the whole group. Whatever the tool leaves behind when it ends is ended too.
//
// On Linux the process started is not the tool itself but its supervisor, which forks the
// tool and ends with the tool's own exit status; as a child subreaper it adopts whatever the
// tool started that lost its parent, so that a child that left the tool's group and session
// (a daemon that called setsid()) is ended with the rest. processId() is the supervisor's.
//
// tamberly's own end, even by SIGKILL, ends the group as well: on Linux the supervisor sees
// the end of the socket only tamberly holds the other end of, kills the tool and ends the
// rest. On other Unix systems the tool gets no such supervisor: a watchdog forked before the
// tool's exec ends the tool's group once the pipe only tamberly writes to reaches its end, and
// a child that left the group is beyond its reach. On Windows the job is killed when its last
// handle, tamberly's, is closed.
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
    // The watchdog's pipe, on Linux the supervisor's socket: tamberly holds [1], the
    // watchdog or the supervisor [0].
    int watchdogPipe[2] = {-1, -1};
    qint64 ownPid = 0;
#endif
#ifdef Q_OS_WIN
    void *job = nullptr;
#endif
};
