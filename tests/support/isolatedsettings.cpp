#include "isolatedsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QTemporaryDir *directory = nullptr;

void isolate()
{
    directory = new QTemporaryDir;
    if (!directory->isValid())
        qFatal("no scratch directory for the settings");
    // The program's store is an INI file on every platform; this is where it looks.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, directory->path());
    qAddPostRoutine([] {
        delete directory;
        directory = nullptr;
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(isolate)

void IsolatedSettings::reset()
{
    QDir(directory->path()).removeRecursively();
    QDir().mkpath(directory->path());
}
