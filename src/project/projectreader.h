#pragma once

#include "project/projectreading.h"
#include "project/valuesources.h"

#include <QCoreApplication>
#include <QSet>
#include <QString>

// Reads what a Gradle project asks of the SDK from its files, without running Gradle: the
// root folder's build file, then every module that settings.gradle or settings.gradle.kts
// includes, with the values they take from gradle/libs.versions.toml, the root build file's
// ext and gradle.properties. Files larger than 1 MiB or not text, and module folders outside
// the project or reached through a link loop, are passed over and named in unreadable.
class ProjectReader
{
    Q_DECLARE_TR_FUNCTIONS(ProjectReader)

public:
    explicit ProjectReader(const QString &folder);

    ProjectReading read();

private:
    // The first of the names that the project folder's dir holds, or an empty string.
    QString present(const QString &dir, const QStringList &names) const;
    // The text of a file of the project (relative name), or a null string when it was not
    // read; why is added to unreadable.
    QString text(const QString &name, int encoding);
    ValueSources::Source optionalFile(const QString &name, int encoding,
                                      QHash<QString, GradleValue> (*entries)(const QString &));
    void readBuildFile(const QString &name);
    void readModule(const QString &path, const QString &folder, const QString &where, bool implied);
    bool isInside(const QString &canonical) const;
    bool reachedThroughBrokenLink(const QString &folder) const;

    const QString folder;
    QString root;
    QString canonicalRoot;
    ValueSources sources;
    // The folders whose build files were read, canonical.
    QSet<QString> readFolders;
    ProjectReading reading;
};

// What the Gradle project in folder asks of the SDK.
ProjectReading readProject(const QString &folder);
