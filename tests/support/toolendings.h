#pragma once

#include <QString>

// What tamberly says of a tool that started and then died: on POSIX by the signal, on
// Windows by the status the stand-in ends with for a crash (access violation) or a kill.
inline QString endedUnexpectedly(bool killed)
{
#ifdef Q_OS_WIN
    return QStringLiteral("sdkmanager ended unexpectedly (exit status 0x%1).")
        .arg(killed ? QStringLiteral("c000013a") : QStringLiteral("c0000005"));
#else
    return QStringLiteral("sdkmanager ended unexpectedly (signal %1).").arg(killed ? 9 : 11);
#endif
}
