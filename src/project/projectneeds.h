#pragma once

#include "project/projectreading.h"

#include <QSet>
#include <QString>
#include <QStringList>

// The last reading of a project, kept for whatever else asks which packages it needs.
class ProjectNeeds
{
public:
    ProjectNeeds() = default;
    ProjectNeeds(const QString &folder, const ProjectReading &reading);

    bool isEmpty() const { return folder().isEmpty(); }
    const QString &folder() const { return projectFolder; }
    const ProjectReading &reading() const { return lastReading; }

    // The packages the project asks for, each once, in the order first asked for.
    QStringList packages() const;
    // Whether the project asks for the package that a listing names listedPath.
    bool asksFor(const QString &listedPath) const;

    // One name for the names a package goes by: a platform is asked for as
    // "platforms;android-36" and may be listed as "platforms;android-36.0".
    static QString comparable(const QString &path);

private:
    QString projectFolder;
    ProjectReading lastReading;
    QStringList distinct;
    QSet<QString> comparablePackages;
};
