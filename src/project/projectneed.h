#pragma once

#include <QString>

// One place of a Gradle project that asks for an SDK package.
struct ProjectNeed
{
    // The package as sdkmanager names it, such as "platforms;android-35".
    QString package;
    // The build file that asks, relative to the project folder and '/'-separated.
    QString file;
    // The line of that file, from 1; also where the value itself comes from elsewhere.
    int line = 0;
};
