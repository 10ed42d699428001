/*
 * Lists the paths where the tool may lie under an SDK root, picks among them by what is on the
 * disk, and translates between a path and its package. places() is the shared list: the functions
 * that search for, choose or report a program all walk it, so they agree on the order. No results
 * are kept between calls, so an answer reflects the disk at that moment.
 */
#include "tool/toolplaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPair>
#include <QVector>
#include <QVersionNumber>

#include <algorithm>

namespace ToolPlaces {

namespace {

// exists() follows links and is false for a dangling one, so isSymLink() is needed to count that
// as an entry too.
bool entryExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString toolFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("sdkmanager.bat");
#else
    return QStringLiteral("sdkmanager");
#endif
}

// The versioned folders of the command-line tools, highest version first.
QStringList versionedCommandLineTools(const QDir &root)
{
    // Where this folder is missing, entryList() is empty and so is the result.
    const QDir tools(root.absoluteFilePath(QStringLiteral("cmdline-tools")));
    QVector<QPair<QVersionNumber, QString>> versions;
    const QStringList names = tools.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        int suffix = 0;
        // Only the leading number has to parse: 16.0-rc1 reads as 16.0 and is kept under its full
        // name, while a name without a leading number gives a null version and is left out.
        const QVersionNumber version = QVersionNumber::fromString(name, &suffix);
        if (!version.isNull() && name != QLatin1String("latest"))
            versions.append({version, name});
    }
    // Compares numbers, not text, so 16.0 comes before 9.0. Folders with equal versions go by
    // name, descending, which keeps the order independent of the directory listing.
    std::stable_sort(versions.begin(), versions.end(), [](const auto &a, const auto &b) {
        return QVersionNumber::compare(a.first, b.first) > 0
               || (a.first == b.first && a.second > b.second);
    });
    QStringList paths;
    for (const auto &version : qAsConst(versions))
        paths << tools.absoluteFilePath(version.second + QStringLiteral("/bin/") + toolFileName());
    return paths;
}

} // namespace

QStringList relativePaths()
{
#ifdef Q_OS_WIN
    // SDKs ship the tool as a batch file; the .exe comes first where one exists.
    return {QStringLiteral("tools/bin/sdkmanager.exe"), QStringLiteral("tools/bin/sdkmanager.bat"),
            QStringLiteral("cmdline-tools/latest/bin/sdkmanager.bat")};
#else
    // Current SDKs only ship the command-line tools package.
    return {QStringLiteral("tools/bin/sdkmanager"),
            QStringLiteral("cmdline-tools/latest/bin/sdkmanager")};
#endif
}

QStringList places(const QString &sdkRoot)
{
    const QDir root(sdkRoot);
    QStringList paths;
    // The fixed places are listed whether or not anything is there, so the list is never empty;
    // programPath() relies on that when it takes the first entry.
    const QStringList fixed = relativePaths();
    for (const QString &place : fixed)
        paths << root.absoluteFilePath(place);
    return paths + versionedCommandLineTools(root);
}

bool isPresent(const QString &sdkRoot)
{
    const QStringList paths = places(sdkRoot);
    return std::any_of(paths.cbegin(), paths.cend(), entryExists);
}

bool canRun(const QString &program)
{
    const QFileInfo info(program);
#ifdef Q_OS_WIN
    // isFile() follows links: a link to a file passes, a dangling link or a directory does not.
    return info.isFile();
#else
    return info.isFile() && info.isExecutable();
#endif
}

QStringList runnablePrograms(const QString &sdkRoot)
{
    QStringList programs = places(sdkRoot);
    // remove_if() keeps the remaining paths in their order, so the first program is still the
    // preferred one.
    programs.erase(std::remove_if(programs.begin(), programs.end(),
                                  [](const QString &program) { return !canRun(program); }),
                   programs.end());
    return programs;
}

QString programPath(const QString &sdkRoot)
{
    const QStringList paths = places(sdkRoot);
    // A runnable tool in a later place wins over a broken one in an earlier place. Only when none
    // can run does the second search settle for a mere entry.
    const auto runnable = std::find_if(paths.cbegin(), paths.cend(), canRun);
    if (runnable != paths.cend())
        return *runnable;
    const auto present = std::find_if(paths.cbegin(), paths.cend(), entryExists);
    return present != paths.cend() ? *present : paths.constFirst();
}

QString placesTried(const QString &sdkRoot, const QString &started)
{
    const QDir root(sdkRoot);
    QStringList tried;
    const QStringList paths = places(sdkRoot);
    for (const QString &path : paths) {
        const QFileInfo info(path);
        QString why;
        // The order of the tests matters: a dangling link also fails exists() and would be called
        // missing, and a directory fails canRun() and would be called not executable.
        if (info.isSymLink() && !info.exists())
            why = QCoreApplication::translate("ToolPlaces", "a dangling link");
        else if (info.isDir())
            why = QCoreApplication::translate("ToolPlaces", "a directory");
        else if (!info.exists())
            why = QCoreApplication::translate("ToolPlaces", "missing");
        else if (!canRun(path))
            why = QCoreApplication::translate("ToolPlaces", "not executable");
        else if (QFileInfo(started) == info)
            why = QCoreApplication::translate("ToolPlaces", "found, but it could not be started");
        else
            continue;
        tried << QStringLiteral("%1 (%2)").arg(
            QDir::toNativeSeparators(root.relativeFilePath(path)), why);
    }
    return tried.join(QStringLiteral(", "));
}

QString packageOf(const QString &sdkRoot, const QString &program)
{
    // Works on the path's text alone: cmdline-tools/16.0/bin/sdkmanager has four parts and gives
    // cmdline-tools;16.0. A program outside the root gets a path that fits neither pattern. The
    // file name itself is not compared.
    const QString relative = QDir::fromNativeSeparators(QDir(sdkRoot).relativeFilePath(program));
    const QStringList parts = relative.split(QLatin1Char('/'));
    if (parts.size() == 3 && parts.at(0) == QLatin1String("tools")
        && parts.at(1) == QLatin1String("bin"))
        return QStringLiteral("tools");
    if (parts.size() == 4 && parts.at(0) == QLatin1String("cmdline-tools")
        && parts.at(2) == QLatin1String("bin"))
        return QStringLiteral("cmdline-tools;") + parts.at(1);
    return QString();
}

bool providesTool(const QString &packagePath)
{
    // Exactly one ';' is required: cmdline-tools;16.0 counts, cmdline-tools alone or with a second
    // ';' does not.
    return packagePath == QLatin1String("tools")
           || (packagePath.startsWith(QLatin1String("cmdline-tools;"))
               && packagePath.count(QLatin1Char(';')) == 1);
}

QString programOfPackage(const QString &sdkRoot, const QString &packagePath)
{
    const QDir root(sdkRoot);
    if (packagePath == QLatin1String("tools")) {
        const QStringList fixed = relativePaths();
        // The old tools' own places come first among the fixed ones.
        QString first;
        for (const QString &place : fixed) {
            if (!place.startsWith(QLatin1String("tools/")))
                continue;
            const QString path = root.absoluteFilePath(place);
            // Remembered as the answer when none of the package's places can run, so the caller
            // still gets a path.
            if (first.isEmpty())
                first = path;
            if (canRun(path))
                return path;
        }
        return first;
    }
    if (!providesTool(packagePath))
        return QString();
    // The reverse of packageOf(): the part after the ';' becomes the folder name. The path is
    // returned whether or not a file is there.
    return root.absoluteFilePath(
        QStringLiteral("cmdline-tools/%1/bin/%2")
            .arg(packagePath.section(QLatin1Char(';'), 1), toolFileName()));
}

} // namespace ToolPlaces
