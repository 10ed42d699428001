#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class GradleSource;

// The modules a settings file includes, in its order: include ':app', ':lib:core' (and
// include(":app"), several per call or per line). ':lib:core' also includes ':lib', as Gradle
// does, and lives in lib/core unless project(':lib:core').projectDir = file('elsewhere')
// moves it; a module's default folder lies in its parent's.
class GradleSettings
{
    Q_DECLARE_TR_FUNCTIONS(GradleSettings)

public:
    struct Module
    {
        QString path;
        // Relative to the project folder ('/'-separated) or absolute, as the file says.
        QString folder;
        int line = 0;
        // Included only as the parent of another.
        bool implied = false;
    };

    // Deeper module paths are no projects anyone writes, and each level is a module.
    static constexpr int maxLevels = 32;

    explicit GradleSettings(const QString &fileName);

    void read(const GradleSource &source);

    QVector<Module> modules() const;
    // Includes and moves that only Gradle could work out, as "settings.gradle:3: include(x)".
    const QStringList &unreadable() const { return notRead; }

private:
    int include(const GradleSource &source, int first);
    int move(const GradleSource &source, int first);
    void add(const QString &path, int line, bool implied);
    QString folderOf(const QString &path) const;
    static QString fileArgument(const GradleSource &source, int begin, int end);

    const QString fileName;
    QVector<Module> found;
    QHash<QString, int> index;
    QHash<QString, QString> moved;
    QStringList notRead;
};
