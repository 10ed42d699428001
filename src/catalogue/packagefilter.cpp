/*
 * Splits the typed text into case-folded words and looks for them as substrings of a package's
 * path and description, which haystackOf() folds beforehand so that matches() need not. Every word
 * must be found, in either text. narrows() tells whether this filter's matches all lie among a
 * wider one's.
 */
#include "catalogue/packagefilter.h"

#include <algorithm>

PackageFilter::PackageFilter(const QString &text, bool installedOnly)
    : words(text.toCaseFolded().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
    , installedOnly(installedOnly)
{
    // Kept index for index with words: "platforms/android-35" is sought as "platforms;android-35"
    // in the path, but as typed in the description.
    for (const QString &word : qAsConst(words))
        pathWords << QString(word).replace(QLatin1Char('/'), QLatin1Char(';'));
}

bool PackageFilter::matches(const Haystack &package) const
{
    // Only an installed package can have an update, so "installed" covers the updatable ones.
    if (installedOnly && !package.installed)
        return false;
    for (int i = 0; i < words.size(); ++i) {
        if (!package.path.contains(pathWords.at(i)) && !package.description.contains(words.at(i)))
            return false;
    }
    return true;
}

bool PackageFilter::narrows(const PackageFilter &wider) const
{
    if (wider.installedOnly && !installedOnly)
        return false;
    // A package holding a word holds every part of it.
    for (const QString &widerWord : wider.words) {
        const auto holds = [&widerWord](const QString &word) { return word.contains(widerWord); };
        // One word may cover several wider ones: "platform-tools" narrows "plat tool".
        if (std::none_of(words.begin(), words.end(), holds))
            return false;
    }
    return true;
}

PackageFilter::Haystack PackageFilter::haystackOf(const PackageInfo &package)
{
    return {package.path.toCaseFolded(), package.description.toCaseFolded(), package.installed};
}
