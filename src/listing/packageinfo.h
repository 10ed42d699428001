#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// One package of a listing. (path, version) is unique within one listing.
struct PackageInfo
{
    QString path;
    QString description;
    QString version;
    bool installed = false;
    // On an installed record: the newer version the tool offers for its path; else empty.
    // (Initialised, so that records written with four values need no fifth.)
    QString updateVersion = {};
    // On an installed record: the folder the listing says it is installed in, as the tool
    // wrote it (absolute, or relative to the SDK folder); empty where the listing names none.
    // Where a package lies is the SDK's fact, not the listing's offer: operator== leaves it
    // out, so that records compare alike on every machine.
    QString location = {};

    // An installed package for which the listing names a newer version.
    bool isUpdatable() const { return installed && !updateVersion.isEmpty(); }
};

Q_DECLARE_TYPEINFO(PackageInfo, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(PackageInfo)

using PackageList = QVector<PackageInfo>;

inline bool operator==(const PackageInfo &a, const PackageInfo &b)
{
    return a.path == b.path && a.description == b.description && a.version == b.version
           && a.installed == b.installed && a.updateVersion == b.updateVersion;
}

inline bool operator!=(const PackageInfo &a, const PackageInfo &b)
{
    return !(a == b);
}
