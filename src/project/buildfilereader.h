#pragma once

#include "project/gradlevalue.h"
#include "project/projectneed.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

class GradleBlocks;
class GradleSource;
class ValueSources;

// The SDK packages one build file asks for: compileSdk, compileSdkVersion (also as
// "android-35") and the compileSdk { version = release(36) { minorApiLevel = 1 } } block,
// compileSdkPreview, buildToolsVersion, ndkVersion and the version of
// externalNativeBuild { cmake { } }, each set as "key value", "key = value" or "key(value)".
// A setting whose value only Gradle could work out is not guessed but named in unreadable(),
// as "app/build.gradle:12: compileSdk computeSdk()".
class BuildFileReader
{
    Q_DECLARE_TR_FUNCTIONS(BuildFileReader)

public:
    BuildFileReader(const QString &fileName, const ValueSources &sources);

    void read(const GradleSource &source);

    const QVector<ProjectNeed> &needs() const { return found; }
    const QStringList &unreadable() const { return notRead; }

private:
    enum Setting { CompileSdk, CompileSdkPreview, BuildTools, Ndk, Cmake };

    int visit(const GradleSource &source, const GradleBlocks &blocks, int first);
    int readSetting(const GradleSource &source, Setting setting, int first, int after);
    int readPlatformVersion(const GradleSource &source, int first, int after);
    void add(const QString &package, int line);
    void addUnreadable(const GradleSource &source, int first, int end, const QString &reason);
    static QString packageOf(Setting setting, const GradleValue &value);

    const QString fileName;
    const ValueSources &sources;
    QVector<ProjectNeed> found;
    QStringList notRead;
};
