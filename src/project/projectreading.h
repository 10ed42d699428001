#pragma once

#include "project/projectneed.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What a Gradle project's files say it needs of the SDK.
struct ProjectReading
{
    // In the order found: the root folder's build file, then the modules in the order of the
    // settings file, each by line.
    QVector<ProjectNeed> needs;
    // What was not read, and why: values that only Gradle could work out, as
    // "app/build.gradle:12: compileSdk computeSdk()", and the files and folders passed over.
    QStringList unreadable;
    // Set when the folder is no Gradle project at all.
    QString error;
};
