#pragma once

#include "listing/packageinfo.h"

#include <QHash>
#include <QString>
#include <QVector>

// Which installed packages "Select older versions" marks for removal: in each family of paths
// whose versions sit side by side (ndk;<version>, build-tools;<version>, cmake;<version>,
// cmdline-tools;<version> other than latest), every installed version but the newest, by
// the revision order of the listing's versions. A version that is no revision is never
// marked, since its place in that order is unknown.
class OlderVersions
{
public:
    struct Spared
    {
        int index; // in the records
        QString why;

        bool operator==(const Spared &other) const
        {
            return index == other.index && why == other.why;
        }
    };

    struct Choice
    {
        QVector<int> marked; // indices in the records, in their order
        QVector<Spared> spared; // older versions kept because spare names them
    };

    // spare: package paths never to mark, each with the reason, which the caller shows.
    static Choice of(const PackageList &packages, const QHash<QString, QString> &spare);

    // The family of a path whose versions sit side by side ("ndk" for "ndk;26.3.11579264"),
    // or empty for any other path.
    static QString familyOf(const QString &path);
};
