/*
 * Adopts orphaned descendants through the Linux subreaper setting, and finds and reaps children by
 * scanning /proc. The setting belongs to the whole process, so the destructor of any one instance
 * ends it.
 */
#include "childreaper.h"

#include "fakesdk.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

ChildReaper::ChildReaper()
{
#ifdef Q_OS_LINUX
    prctl(PR_SET_CHILD_SUBREAPER, 1);
#endif
}

ChildReaper::~ChildReaper()
{
#ifdef Q_OS_LINUX
    prctl(PR_SET_CHILD_SUBREAPER, 0);
#endif
}

QList<qint64> ChildReaper::livingChildren()
{
    QList<qint64> living;
#ifdef Q_OS_LINUX
    const qint64 self = getpid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!isPid || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const QByteArray line = stat.readAll();
        // Cuts after the last parenthesis: "12 (a) b) S 7" leaves "S 7", with the state first and
        // the parent second.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 2 || fields.at(1).toLongLong() != self)
            continue;
        if (fields.at(0) == "Z")
            waitpid(pid_t(pid), nullptr, WNOHANG);
        else
            living << pid;
    }
#endif
    return living;
}

bool ChildReaper::gone(qint64 pid)
{
    // A zombie still answers the existence check, so ended children are reaped first.
    livingChildren();
    return pid > 0 && !processExists(pid);
}
