#pragma once

#include "listing/packageinfo.h"

#include <QString>
#include <QStringList>
#include <QStringMatcher>
#include <QVector>

// Which packages the tree shows: those whose path or description holds every word of the
// typed text, ignoring case (a '/' in a word stands for the path's ';'), and, when asked,
// only installed (and so also updatable) ones. An empty text and no such wish match every
// package.
class PackageFilter
{
public:
    // What matching reads of a package, with case folded once rather than on every keystroke.
    struct Haystack
    {
        QString path;
        QString description;
        bool installed = false;
    };

    PackageFilter() = default;
    PackageFilter(const QString &text, bool installedOnly);

    bool isActive() const { return installedOnly || !words.isEmpty(); }
    bool matches(const PackageInfo &package) const { return matches(haystackOf(package)); }
    bool matches(const Haystack &package) const;

    // Whether every package this filter matches is matched by wider too, as when a word is
    // typed on or a letter taken back: then only part of the packages need asking again.
    bool narrows(const PackageFilter &wider) const;

    static Haystack haystackOf(const PackageInfo &package);

private:
    QStringList words;
    // Made once per text: a search of its own would work out its skip table for every
    // package.
    QVector<QStringMatcher> pathMatchers;
    QVector<QStringMatcher> descriptionMatchers;
    bool installedOnly = false;
};
