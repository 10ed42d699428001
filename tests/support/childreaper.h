#pragma once

#include <QList>

// Makes the test the reaper of the processes orphaned below it (Linux), so that a tool
// that a dead parent left behind is seen as the test's child, and one that ended is
// reaped rather than kept as a zombie by whoever would adopt it.
class ChildReaper
{
public:
    ChildReaper();
    ~ChildReaper();
    ChildReaper(const ChildReaper &) = delete;
    ChildReaper &operator=(const ChildReaper &) = delete;

    // Reaps every child of the test that has ended and returns those still running (empty
    // where processes cannot be listed). Only while no QProcess of the test runs: the exit
    // status of its child would be taken from it.
    static QList<qint64> livingChildren();
    // Reaps as above, then tells whether pid is gone.
    static bool gone(qint64 pid);
};
