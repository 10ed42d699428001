#ifdef _WIN32
// The main thread of a process started suspended is reached only through pid(), which
// Qt 5.15 declares deprecated; this file alone sees it.
#undef QT_DISABLE_DEPRECATED_BEFORE
#define QT_DISABLE_DEPRECATED_BEFORE 0x050E00
#endif

#include "tool/toolprocess.h"

#include <QTimer>

#ifdef Q_OS_UNIX
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// Between fork and exec, and in the watchdog, only async-signal-safe calls: another thread
// of tamberly may have held any lock when it forked.

pid_t forkSafely()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    return _Fork(); // runs no atfork handlers, unlike fork()
#else
    return fork();
#endif
}

void closeAllBut(int keep)
{
#ifdef SYS_close_range
    if ((keep == 0 || syscall(SYS_close_range, 0u, unsigned(keep - 1), 0u) == 0)
        && syscall(SYS_close_range, unsigned(keep + 1), ~0u, 0u) == 0)
        return;
#endif
    rlimit limit{};
    const rlim_t count = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        ? std::min<rlim_t>(limit.rlim_cur, 1 << 20)
        : 1024;
    for (rlim_t fd = 0; fd < count; ++fd)
        if (int(fd) != keep)
            close(int(fd));
}

void sleepMs(long milliseconds)
{
    timespec left{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

// The watchdog: nobody ever writes to the pipe, so its read returns when the last write
// end is closed, by tamberly once the tool has ended or by the system when tamberly dies.
// Then whatever is left of the tool's group is ended as endGroup() would end it.
[[noreturn]] void watch(int pipe, pid_t group)
{
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        sigaction(signal, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Copies of tamberly's descriptors here would keep its pipes to the tool open.
    closeAllBut(pipe);

    char byte;
    for (;;) {
        const ssize_t got = read(pipe, &byte, 1);
        if (got == 0 || (got < 0 && errno != EINTR))
            break;
    }
    if (kill(-group, SIGTERM) == 0) {
        constexpr int step = 20;
        for (int waited = 0; waited < ToolProcess::gracePeriodMs; waited += step) {
            sleepMs(step);
            if (kill(-group, 0) != 0)
                _exit(0);
        }
        kill(-group, SIGKILL);
    }
    _exit(0);
}

void closeDescriptor(int *fd)
{
    if (*fd >= 0)
        close(*fd);
    *fd = -1;
}
#endif

} // namespace

ToolProcess::ToolProcess(QObject *parent)
    : QProcess(parent)
{
    connect(this, &QProcess::stateChanged, this, &ToolProcess::onStateChanged);
#ifdef Q_OS_WIN
    setCreateProcessArgumentsModifier([](CreateProcessArguments *arguments) {
        // Held until it is in its job, so that nothing it starts is outside the job.
        arguments->flags |= CREATE_SUSPENDED;
    });
#endif
}

ToolProcess::~ToolProcess()
{
    endGroupAndWait();
    releaseGroup();
}

void ToolProcess::endGroup()
{
    if (state() == NotRunning)
        return;
    signalGroup(false);
#ifdef Q_OS_UNIX
    QTimer::singleShot(gracePeriodMs, this, [this] {
        if (state() != NotRunning)
            signalGroup(true);
    });
#endif
}

void ToolProcess::endGroupAndWait()
{
    // Until it runs the tool, the child has this program's own signal handlers.
    if (state() == Starting)
        waitForStarted(gracePeriodMs);
    if (state() == NotRunning)
        return;
    signalGroup(false);
    if (!waitForFinished(gracePeriodMs)) {
        signalGroup(true);
        waitForFinished(-1);
    }
}

#ifdef Q_OS_UNIX
void ToolProcess::setupChildProcess()
{
    // Its own group: ending the group reaches the tool's children, and a signal meant for
    // tamberly's group (Ctrl+C in a terminal) does not reach the tool past tamberly.
    setpgid(0, 0);
#ifdef Q_OS_LINUX
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // tamberly may have ended before the line above.
    if (getppid() != pid_t(ownPid))
        raise(SIGKILL);
#endif
    const int watchdogEnd = watchdogPipe[0];
    if (watchdogEnd < 0)
        return;
    const pid_t group = getpid();
    const pid_t middle = forkSafely();
    if (middle == 0) {
        // The middle process leaves at once: the watchdog is nobody's child to wait for,
        // and the tool never has a child it did not start. The watchdog's own group keeps
        // it out of the signals it sends.
        setpgid(0, 0);
        if (forkSafely() == 0)
            watch(watchdogEnd, group);
        _exit(0);
    }
    if (middle > 0) {
        while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}
#endif

void ToolProcess::onStateChanged(QProcess::ProcessState state)
{
    switch (state) {
    case Starting:
#ifdef Q_OS_UNIX
        releaseGroup();
        ownPid = getpid();
#ifdef Q_OS_LINUX
        if (pipe2(watchdogPipe, O_CLOEXEC) != 0)
            watchdogPipe[0] = watchdogPipe[1] = -1;
#else
        if (pipe(watchdogPipe) == 0) {
            fcntl(watchdogPipe[0], F_SETFD, FD_CLOEXEC);
            fcntl(watchdogPipe[1], F_SETFD, FD_CLOEXEC);
        } else {
            watchdogPipe[0] = watchdogPipe[1] = -1;
        }
#endif
#endif
        break;
    case Running: {
#ifdef Q_OS_UNIX
        // The watchdog has its own copy of the read end.
        closeDescriptor(&watchdogPipe[0]);
#endif
#ifdef Q_OS_WIN
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const Q_PID information = pid();
        QT_WARNING_POP
        if (!information)
            break;
        HANDLE newJob = CreateJobObjectW(nullptr, nullptr);
        if (newJob) {
            JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
            limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
            if (SetInformationJobObject(newJob, JobObjectExtendedLimitInformation, &limits,
                                        sizeof limits)
                && AssignProcessToJobObject(newJob, information->hProcess))
                job = newJob;
            else
                CloseHandle(newJob);
        }
        // In its job where there could be one; it must run either way.
        ResumeThread(information->hThread);
#endif
        break;
    }
    case NotRunning:
        releaseGroup();
        break;
    }
}

void ToolProcess::signalGroup(bool force)
{
#ifdef Q_OS_UNIX
    const pid_t leader = pid_t(processId());
    if (leader <= 0)
        return;
    const int signal = force ? SIGKILL : SIGTERM;
    // Until its setupChildProcess() has run, the tool leads no group yet.
    if (::kill(-leader, signal) != 0)
        ::kill(leader, signal);
#endif
#ifdef Q_OS_WIN
    // A console program cannot be asked to end; the job ends at once. The exit code is
    // the one QProcess::kill() gives.
    Q_UNUSED(force)
    if (job)
        TerminateJobObject(HANDLE(job), 0xf291);
    else
        kill();
#endif
}

void ToolProcess::releaseGroup()
{
#ifdef Q_OS_UNIX
    // Its end of file tells the watchdog to end what the tool left behind, and itself.
    closeDescriptor(&watchdogPipe[0]);
    closeDescriptor(&watchdogPipe[1]);
#endif
#ifdef Q_OS_WIN
    // Ends whatever of the job is still there.
    if (job)
        CloseHandle(HANDLE(job));
    job = nullptr;
#endif
}
