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
#include <initializer_list>
#include <iterator>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <time.h>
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

void resetSignalHandlers()
{
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        sigaction(signal, &byDefault, nullptr);
}
#endif

#if defined(Q_OS_UNIX) && !defined(Q_OS_LINUX)
void sleepMs(long milliseconds)
{
    timespec left{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) { }
}

// The watchdog: nobody ever writes to the pipe, so its read returns when the last write
// end is closed, by tamberly once the tool has ended or by the system when tamberly dies.
// Then whatever is left of the tool's group is ended as endGroup() would end it.
[[noreturn]] void watch(int pipe, pid_t group)
{
    resetSignalHandlers();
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
#endif

#ifdef Q_OS_LINUX
// What tamberly writes to the supervisor to have everything killed at once.
constexpr char endNowRequest = 'k';
// How often the supervisor looks for what is left while it ends it.
constexpr long stepMs = 20;

long monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return long(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The process above the tool, on Linux. It is a child subreaper, so whatever the tool starts
// comes to it once its parent has ended, even a daemon that left the tool's process group
// and session. It ends once the tool and all of that have ended, with the tool's exit code
// or by the signal that ended the tool, which is what QProcess sees.
//
// SIGTERM asks it to end the tool: the tool's group and everything it adopted get SIGTERM,
// and SIGKILL after the grace period; what the tool leaves behind when it ends is ended the
// same way. On the link, tamberly asks for SIGKILL at once, and its end of file means that
// tamberly is gone: the tool is killed with it, the rest ended as on SIGTERM.
class Supervisor
{
public:
    Supervisor(int link, pid_t tool)
        : link(link)
        , tool(tool)
    {
        // Copies of tamberly's descriptors here would keep its pipes to the tool open, and
        // QProcess waiting for the tool's exec.
        closeAllBut(link);
        resetSignalHandlers();
        // Every signal stays blocked; those awaited are taken when they are pending.
        sigemptyset(&awaited);
        for (const int signal : {SIGCHLD, SIGTERM, SIGINT, SIGHUP})
            sigaddset(&awaited, signal);
        wakeUp = signalfd(-1, &awaited, SFD_CLOEXEC | SFD_NONBLOCK);
        prctl(PR_SET_NAME, "tamberly-watch");
    }

    [[noreturn]] void run()
    {
        for (;;) {
            reap();
            if (toolEnded && !childrenLeft)
                endAsTheTool();
            if (toolEnded)
                beginEnding(); // what the tool left behind
            const long now = monotonicMs();
            if (phase == Phase::Ending && now >= deadline)
                beginKilling();
            // Whatever cannot be killed (stuck in the kernel) is left to the system.
            if (phase == Phase::Killing && now >= deadline)
                endAsTheTool();
            if (phase != Phase::Running)
                signalAll(phase == Phase::Killing ? SIGKILL : SIGTERM);
            long timeout = std::min(stepMs, std::max(deadline - now, 1L));
            if (phase == Phase::Running)
                timeout = wakeUp >= 0 ? -1 : stepMs; // without a signalfd, signals are looked for
            waitForNews(timeout);
        }
    }

private:
    enum class Phase { Running, Ending, Killing };

    void reap()
    {
        for (;;) {
            int status = 0;
            const pid_t ended = waitpid(-1, &status, WNOHANG | __WALL);
            if (ended > 0) {
                if (ended == tool) {
                    toolEnded = true;
                    toolStatus = status;
                }
                continue;
            }
            if (ended < 0 && errno == EINTR)
                continue;
            childrenLeft = ended == 0; // or -1 with ECHILD: none left
            return;
        }
    }

    void waitForNews(long timeoutMs)
    {
        pollfd watched[2] = {{link, POLLIN, 0}, {wakeUp, POLLIN, 0}}; // -1 is passed over
        if (poll(watched, 2, int(timeoutMs)) > 0 && watched[0].revents != 0)
            readLink();
        const timespec none{0, 0};
        siginfo_t info;
        int signal;
        while ((signal = sigtimedwait(&awaited, &info, &none)) > 0) {
            if (signal != SIGCHLD)
                beginEnding();
        }
    }

    void readLink()
    {
        char request = 0;
        const ssize_t got = read(link, &request, 1);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (got == 1) {
            if (request == endNowRequest)
                beginKilling();
            return;
        }
        close(link);
        link = -1;
        if (!toolEnded)
            kill(tool, SIGKILL);
        beginEnding();
    }

    void beginEnding()
    {
        if (phase != Phase::Running)
            return;
        phase = Phase::Ending;
        deadline = monotonicMs() + ToolProcess::gracePeriodMs;
        kill(-tool, SIGTERM);
        remember(tool);
    }

    void beginKilling()
    {
        if (phase == Phase::Killing)
            return;
        phase = Phase::Killing;
        deadline = monotonicMs() + ToolProcess::gracePeriodMs;
    }

    // The tool's group, and every child with the group it may lead: each child that calls
    // setsid() leads one, of its own descendants only. SIGTERM goes to each of them once.
    void signalAll(int signal)
    {
        if (signal == SIGKILL)
            kill(-tool, SIGKILL);
        forEachChild([this, signal](pid_t child) {
            if (signal == SIGTERM) {
                if (asked(child))
                    return;
                remember(child);
            }
            kill(child, signal);
            kill(-child, signal);
        });
    }

    template<typename Visit>
    static void forEachChild(Visit visit)
    {
        char path[64] = "/proc/self/task/";
        size_t length = 16;
        char digits[16];
        int count = 0;
        for (pid_t self = getpid(); self > 0 && count < 16; self /= 10)
            digits[count++] = char('0' + self % 10);
        while (count > 0)
            path[length++] = digits[--count];
        for (const char *rest = "/children"; *rest; ++rest)
            path[length++] = *rest;
        path[length] = '\0';

        const int list = open(path, O_RDONLY | O_CLOEXEC);
        if (list < 0)
            return;
        char buffer[512];
        pid_t pid = 0;
        for (;;) {
            const ssize_t got = read(list, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            for (ssize_t i = 0; i < got; ++i) {
                if (buffer[i] >= '0' && buffer[i] <= '9') {
                    pid = pid * 10 + (buffer[i] - '0');
                } else if (pid > 0) {
                    visit(pid);
                    pid = 0;
                }
            }
        }
        if (pid > 0)
            visit(pid);
        close(list);
    }

    bool asked(pid_t pid) const
    {
        return std::find(askedPids, askedPids + askedCount, pid) != askedPids + askedCount;
    }

    void remember(pid_t pid)
    {
        if (askedCount < int(std::size(askedPids)) && !asked(pid))
            askedPids[askedCount++] = pid;
    }

    [[noreturn]] void endAsTheTool() const
    {
        if (toolEnded && WIFEXITED(toolStatus))
            _exit(WEXITSTATUS(toolStatus));
        const int signal = toolEnded && WIFSIGNALED(toolStatus) ? WTERMSIG(toolStatus) : SIGKILL;
        // The same signal, without a core file of this process.
        prctl(PR_SET_DUMPABLE, 0);
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        kill(getpid(), signal);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        sigprocmask(SIG_UNBLOCK, &only, nullptr);
        _exit(128 + signal);
    }

    int link;
    const pid_t tool;
    sigset_t awaited;
    int wakeUp = -1; // readable while an awaited signal is pending
    Phase phase = Phase::Running;
    long deadline = 0; // of the phase, on the monotonic clock
    bool toolEnded = false;
    int toolStatus = 0;
    bool childrenLeft = true;
    pid_t askedPids[256] = {};
    int askedCount = 0;
};

// Forks the tool's process, which returns true to exec the tool, and becomes its supervisor,
// which never returns. False where no process could be forked: the caller is the tool then.
bool superviseTool(int link)
{
    sigset_t all;
    sigset_t original;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, &original);
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t supervisor = getpid();
    const pid_t tool = forkSafely();
    if (tool == 0) {
        // A group of its own, and it goes with its supervisor. A signal before the exec ends
        // it as it would end the tool, not through a handler of tamberly's, as the exec will
        // have it; what is ignored stays ignored.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != supervisor)
            kill(getpid(), SIGKILL);
        for (int signal = 1; signal < NSIG; ++signal) {
            struct sigaction action = {};
            if (sigaction(signal, nullptr, &action) == 0
                && ((action.sa_flags & SA_SIGINFO) != 0
                    || (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN))) {
                struct sigaction byDefault = {};
                byDefault.sa_handler = SIG_DFL;
                sigaction(signal, &byDefault, nullptr);
            }
        }
        sigprocmask(SIG_SETMASK, &original, nullptr);
        return true;
    }
    if (tool < 0) {
        prctl(PR_SET_CHILD_SUBREAPER, 0);
        sigprocmask(SIG_SETMASK, &original, nullptr);
        return false;
    }
    setpgid(tool, tool);
    Supervisor(link, tool).run();
}
#endif

#ifdef Q_OS_UNIX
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
    const int watchdogEnd = watchdogPipe[0];
#ifdef Q_OS_LINUX
    // Returns in the tool, below its supervisor; elsewhere the tool is this process.
    if (watchdogEnd >= 0 && superviseTool(watchdogEnd))
        return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // tamberly may have ended before the line above.
    if (getppid() != pid_t(ownPid))
        raise(SIGKILL);
#else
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
        while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) { }
    }
#endif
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
        // A socket: the supervisor's end of file is the same, and a request to a supervisor
        // that is gone fails instead of raising SIGPIPE.
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, watchdogPipe) != 0)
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
        // The watchdog, or the supervisor, has its own copy of its end.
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
#ifdef Q_OS_LINUX
    // The supervisor kills everything at once when asked; without one, the signal does, as
    // it does before the tool's exec, when the process may not be the supervisor yet.
    if (force && state() == Running && watchdogPipe[1] >= 0
        && send(watchdogPipe[1], &endNowRequest, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1)
        return;
#endif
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
    // Its end of file tells the watchdog to end what the tool left behind, and itself; the
    // supervisor has ended by then, unless tamberly ends first.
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
