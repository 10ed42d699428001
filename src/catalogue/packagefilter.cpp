#include "catalogue/packagefilter.h"

PackageFilter::PackageFilter(const QString &text, bool installedOnly)
    : words(text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
    , installedOnly(installedOnly)
{
    for (const QString &word : qAsConst(words))
        pathWords << QString(word).replace(QLatin1Char('/'), QLatin1Char(';'));
}

bool PackageFilter::matches(const PackageInfo &package) const
{
    // Only an installed package can have an update, so "installed" covers the updatable ones.
    if (installedOnly && !package.installed)
        return false;
    for (int i = 0; i < words.size(); ++i) {
        if (!package.path.contains(pathWords.at(i), Qt::CaseInsensitive)
            && !package.description.contains(words.at(i), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

