#pragma once

#include "catalogue/packageinfo.h"

#include <QString>
#include <QStringList>

// Which packages the tree shows: those whose path or description holds every word of the
// typed text, ignoring case (a '/' in a word stands for the path's ';'), and, when asked,
// only installed (and so also updatable) ones. An empty text and no such wish match every package.
class PackageFilter
{
public:
    PackageFilter() = default;
    PackageFilter(const QString &text, bool installedOnly);

    bool isActive() const { return installedOnly || !words.isEmpty(); }
    bool matches(const PackageInfo &package) const;

private:
    QStringList words;
    QStringList pathWords;
    bool installedOnly = false;
};
