#include "app/shutdownsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

int sockets[2] = {-1, -1}; // the handlers write to [0], the notifier reads [1]
pid_t ownPid = 0;
struct sigaction previous[std::size(handledSignals)];

void onSignal(int signalNumber)
{
    if (getpid() != ownPid) {
        // A child of tamberly between fork and exec: the signal is its own, to end it.
        signal(signalNumber, SIG_DFL);
        raise(signalNumber);
        return;
    }
    const int savedErrno = errno;
    const char byte = char(signalNumber);
    if (write(sockets[0], &byte, 1) < 0) {
        // Full: a shutdown is already on its way.
    }
    errno = savedErrno;
}

} // namespace
#endif

ShutdownSignals::ShutdownSignals(QWidget *window, QObject *parent)
    : QObject(parent)
    , window(window)
{
#ifdef Q_OS_UNIX
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0) {
        sockets[0] = sockets[1] = -1;
        return;
    }
    // Neither end blocks: a handler must never wait, nor the event loop.
    for (const int socket : sockets) {
        fcntl(socket, F_SETFD, FD_CLOEXEC);
        fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
    }
    ownPid = getpid();

    notifier = new QSocketNotifier(sockets[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &ShutdownSignals::shutDown);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(handledSignals); ++i)
        sigaction(handledSignals[i], &action, &previous[i]);
#endif
}

ShutdownSignals::~ShutdownSignals()
{
#ifdef Q_OS_UNIX
    if (sockets[1] < 0)
        return;
    for (size_t i = 0; i < std::size(handledSignals); ++i)
        sigaction(handledSignals[i], &previous[i], nullptr);
    // Quiet before its socket goes; its parent, this object, deletes it.
    notifier->setEnabled(false);
    for (int &socket : sockets) {
        close(socket);
        socket = -1;
    }
#endif
}

void ShutdownSignals::shutDown()
{
#ifdef Q_OS_UNIX
    char bytes[16];
    while (read(sockets[1], bytes, sizeof bytes) > 0) { }
#endif
    // A window that refuses to close (a running wizard) must not keep the program: the
    // system asked for its end, and nobody can be asked to confirm it.
    if (window)
        window->close();
    QCoreApplication::quit();
}
