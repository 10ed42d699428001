#include "tree/packagefilter.h"

#include <algorithm>

namespace {

// Paths and most descriptions are ASCII, where folding case needs no look-up of each
// character: the first keystroke after a listing folds every package.
QString folded(const QString &text)
{
    bool upper = false;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return text.toCaseFolded();
        upper = upper || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }
    if (!upper)
        return text;
    QString lower = text;
    QChar *data = lower.data();
    for (int i = 0; i < lower.size(); ++i)
        if (data[i] >= QLatin1Char('A') && data[i] <= QLatin1Char('Z'))
            data[i] = QChar(data[i].unicode() + ('a' - 'A'));
    return lower;
}

} // namespace

PackageFilter::PackageFilter(const QString &text, bool installedOnly)
    : words(text.toCaseFolded().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
    , installedOnly(installedOnly)
{
    for (const QString &word : qAsConst(words)) {
        pathMatchers.append(
            QStringMatcher(QString(word).replace(QLatin1Char('/'), QLatin1Char(';'))));
        descriptionMatchers.append(QStringMatcher(word));
    }
}

bool PackageFilter::matches(const Haystack &package) const
{
    // Only an installed package can have an update, so "installed" covers the updatable ones.
    if (installedOnly && !package.installed)
        return false;
    for (int i = 0; i < words.size(); ++i) {
        if (pathMatchers.at(i).indexIn(package.path) < 0
            && descriptionMatchers.at(i).indexIn(package.description) < 0)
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
        if (std::none_of(words.begin(), words.end(), holds))
            return false;
    }
    return true;
}

PackageFilter::Haystack PackageFilter::haystackOf(const PackageInfo &package)
{
    return {folded(package.path), folded(package.description), package.installed};
}
