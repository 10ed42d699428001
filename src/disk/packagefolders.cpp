/*
 * Finds the folder a package is installed in. A recorded location is used if it lies inside the
 * SDK folder, directly or by its canonical path; otherwise the folder is built from the package
 * path. Results start with the cleaned SDK root, so they can be compared as text.
 */
#include "disk/packagefolders.h"

#include <QDir>
#include <QStringList>

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity pathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity pathCase = Qt::CaseSensitive;
#endif

QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// Strictly inside folder, since no package is the SDK folder itself.
bool isInside(const QString &path, const QString &folder)
{
    return path.size() > folder.size() + 1 && PackageFolders::isWithin(path, folder);
}

QString fromPath(const QString &root, const QString &packagePath)
{
    // An empty part, a dot part or a slash inside a part gives no folder, since the result could
    // leave the root or name another folder. With root /sdk, "ndk;26" gives /sdk/ndk/26.
    const QStringList parts = packagePath.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")
            || part.contains(QLatin1Char('/')) || part.contains(QLatin1Char('\\')))
            return QString();
    }
    return root + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

} // namespace

bool PackageFolders::isWithin(const QString &path, const QString &folder)
{
    // A root such as / or C:/ already ends in the separator, so the prefix alone decides.
    if (folder.endsWith(QLatin1Char('/')))
        return path.startsWith(folder, pathCase);
    // The separator test keeps /sdk2 out of /sdk. Equal paths are settled first, so the index is
    // within path.
    return path.compare(folder, pathCase) == 0
           || (path.startsWith(folder, pathCase) && path.at(folder.size()) == QLatin1Char('/'));
}

QString PackageFolders::of(const QString &sdkRoot, const QString &canonicalRoot,
                           const PackageInfo &package)
{
    const QString root = cleanAbsolute(sdkRoot);
    if (!package.location.isEmpty()) {
        // Relative locations (the older tools' tables) are relative to the SDK folder.
        const QString given = QDir::fromNativeSeparators(package.location);
        const QString location = QDir::cleanPath(
            QDir::isAbsolutePath(given) ? given : root + QLatin1Char('/') + given);
        if (isInside(location, root))
            return location;
        const QString canonical
            = canonicalRoot.isEmpty() ? QString() : QDir::cleanPath(canonicalRoot);
        // Swaps the canonical prefix for the root in use: with /data/sdk behind /sdk,
        // /data/sdk/ndk/26 becomes /sdk/ndk/26.
        if (!canonical.isEmpty() && isInside(location, canonical))
            return root + location.mid(canonical.size());
    }
    return fromPath(root, package.path);
}
