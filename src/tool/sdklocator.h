#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Finds the SDK to open at start-up, where users keep it: ANDROID_SDK_HOME first, then the
// variables the Android tools themselves read, then the folder they install an SDK into.
class SdkLocator
{
public:
    struct Location
    {
        QString directory; // empty: no SDK named anywhere
        QString source; // the variable it came from; empty for the default folder
        bool isDefaultFolder = false;
        // ANDROID_SDK_HOME when it was set but held no SDK, and another variable was used.
        QString passedOver;
    };

    // A variable's value, or a null string when it is not set.
    using Environment = std::function<QString(const char *name)>;
    using HoldsSdk = std::function<bool(const QString &directory)>;

    static Location locate(const Environment &environment, const QString &defaultFolder,
                           const HoldsSdk &holdsSdk);

    // The same with the process environment, the platform's default folder and the tool's
    // places.
    static Location locate();

    static QString defaultFolder();

    // The directory named by the bytes of a variable's value, as a path this program can
    // open and hand to the tool even where the name is not valid in the system's encoding.
    static QString accessPath(const QByteArray &name);
    // Closes what accessPath() opened to stand in for a name, once nothing uses that path.
    static void releaseAccessPath(const QString &accessPath);
    // The directory's own name, for the user, where accessPath() had to stand in for it.
    static QString displayName(const QString &accessPath);
};
