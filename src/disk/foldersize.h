#pragma once

#include <QString>

// What measuring a folder found.
struct FolderSize
{
    enum State {
        NotMeasured, // not reached yet, or the measuring was cancelled before its end
        Measured,
        Missing, // no such folder
        Unreadable, // the folder, or one below it, could not be read
    };

    State state = NotMeasured;
    // Measured: the sizes of the regular files below the folder added up, each file once.
    // Unreadable: what could be read, which is less than the folder holds.
    qint64 bytes = 0;
    // Unreadable: the first folder that could not be read, and why.
    QString unreadableFolder;
    QString reason;

    bool isMeasured() const { return state == Measured; }
};
