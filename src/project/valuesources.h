#pragma once

#include "project/gradlevalue.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>

// Where a build script's values may come from besides literals: the version catalogue
// gradle/libs.versions.toml, the extra properties ("ext") the root build file sets, and
// gradle.properties.
class ValueSources
{
    Q_DECLARE_TR_FUNCTIONS(ValueSources)

public:
    struct Lookup
    {
        GradleValue value;
        // Why there is no value, when there is none.
        QString reason;
    };
    // What a source held; fileProblem says why it is missing or was not read.
    struct Source
    {
        QHash<QString, GradleValue> values;
        QString fileProblem;
    };

    void setCatalogue(const Source &versions) { catalogue = versions; }
    void setExtras(const Source &values) { extras = values; }
    void setProperties(const Source &values) { properties = values; }

    // A version by its accessor, "compileSdk" for libs.versions.compileSdk and
    // "compile.sdk" for libs.versions.compile.sdk.
    Lookup catalogueVersion(const QString &accessor) const;
    // What providers.gradleProperty() reads: gradle.properties.
    Lookup gradleProperty(const QString &name) const;
    // What property(), findProperty() and rootProject.ext read: the root build file's extra
    // properties, then gradle.properties.
    Lookup projectProperty(const QString &name) const;

    // The accessor Gradle makes of a catalogue name: '-', '_' and '.' all become '.'.
    static QString accessorOf(const QString &catalogueName);

private:
    Source catalogue;
    Source extras;
    Source properties;
};
