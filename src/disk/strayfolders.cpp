/*
 * Filters candidate folder paths down to those unrelated to the given package folders, comparing
 * paths purely as bytes without asking the file system. Strays come out in the order of the
 * candidates.
 */
#include "disk/strayfolders.h"

#include <algorithm>

namespace {

bool isWithin(const QByteArray &path, const QByteArray &folder)
{
    // The '/' check keeps "platforms/android-3" from counting as the parent of
    // "platforms/android-30". The size comparison has to come first, as at() must not be asked for
    // the position past the end.
    return path.startsWith(folder)
           && (path.size() == folder.size() || path.at(folder.size()) == '/');
}

} // namespace

QVector<QByteArray> StrayFolders::of(const QVector<QByteArray> &candidates,
                                     const QVector<QByteArray> &packageFolders)
{
    const auto holdsOrLiesIn = [&packageFolders](const QByteArray &folder) {
        return std::any_of(packageFolders.cbegin(), packageFolders.cend(),
                           [&folder](const QByteArray &package) {
                               return isWithin(package, folder) || isWithin(folder, package);
                           });
    };
    const auto holds = [&packageFolders](const QByteArray &folder) {
        return std::any_of(
            packageFolders.cbegin(), packageFolders.cend(),
            [&folder](const QByteArray &package) { return isWithin(package, folder); });
    };
    QVector<QByteArray> strays;
    for (const QByteArray &candidate : candidates) {
        const int slash = candidate.indexOf('/');
        const QByteArray top = slash < 0 ? candidate : candidate.left(slash);
        // Testing top rather than the candidate leaves out what lies below "licenses" too.
        if (top.isEmpty() || top == "licenses" || holdsOrLiesIn(candidate))
            continue;
        // Below a folder that holds no package, that folder is listed as a whole.
        if (slash >= 0 && !holds(top))
            continue;
        strays.append(candidate);
    }
    return strays;
}
