/*
 * Walks a project from its root folder and gathers needs and unread items in one ProjectReading.
 * read() checks the folder, fills sources, then reads the root build file and after it the
 * modules; this order matters because each BuildFileReader is handed sources. File contents are
 * fetched through text(), which refuses paths that resolve outside the project and records why.
 * readFolders keeps a folder from being read twice. Since reading, sources and readFolders pile up
 * in the object, one reader is meant for one call of read().
 */
#include "project/projectreader.h"

#include "project/buildfilereader.h"
#include "project/extraproperties.h"
#include "project/gradleproperties.h"
#include "project/gradlesettings.h"
#include "project/gradlesource.h"
#include "project/projectfile.h"
#include "project/versioncatalog.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The order counts: present() takes the first match, so build.gradle wins where a folder holds
// both.
const QStringList buildFiles{QStringLiteral("build.gradle"), QStringLiteral("build.gradle.kts")};
const QStringList settingsFiles{QStringLiteral("settings.gradle"),
                                QStringLiteral("settings.gradle.kts")};

} // namespace

ProjectReading readProject(const QString &folder)
{
    return ProjectReader(folder).read();
}

ProjectReader::ProjectReader(const QString &folder)
    : folder(folder)
{ }

ProjectReading ProjectReader::read()
{
    const QFileInfo info(folder);
    if (folder.isEmpty()) {
        reading.error = tr("No folder was given.");
        return reading;
    }
    if (!info.isDir()) {
        // A name that was not valid UTF-8 reached us with its bytes replaced, and that name
        // names nothing.
        if (folder.contains(QChar::ReplacementCharacter) && !info.exists())
            reading.error = tr("The folder %1 cannot be opened: its name is not valid UTF-8.")
                                .arg(QDir::toNativeSeparators(folder));
        else if (!info.exists())
            reading.error = tr("There is no folder %1.").arg(QDir::toNativeSeparators(folder));
        else
            reading.error = tr("%1 is not a folder.").arg(QDir::toNativeSeparators(folder));
        return reading;
    }
    // root keeps links as they were given and serves to build paths and shown names; canonicalRoot
    // has them resolved and serves isInside(). The two differ when the project is opened through a
    // link.
    root = QDir::cleanPath(info.absoluteFilePath());
    canonicalRoot = info.canonicalFilePath();
    const QString settingsName = present(root, settingsFiles);
    const QString buildName = present(root, buildFiles);
    // Either file alone is enough; a folder with only a build file is read as a project without
    // modules.
    if (settingsName.isEmpty() && buildName.isEmpty()) {
        reading.error = tr("%1 is not a Gradle project: it has no settings.gradle, "
                           "settings.gradle.kts, build.gradle or build.gradle.kts.")
                            .arg(QDir::toNativeSeparators(root));
        return reading;
    }

    // Properties and catalogue go in before the root build file is parsed, because
    // ExtraProperties::read() is given sources too.
    sources.setProperties(optionalFile(QStringLiteral("gradle.properties"), ProjectFile::Latin1,
                                       &GradleProperties::entries));
    ValueSources::Source catalogue = optionalFile(QStringLiteral("gradle/libs.versions.toml"),
                                                  ProjectFile::Utf8, &VersionCatalog::versions);
    // Null means that the file is absent, while optionalFile() leaves an empty but non-null string
    // after a successful read. An absent gradle.properties gets no such reason, so its lookups
    // just say that the name is not set.
    if (catalogue.fileProblem.isNull())
        catalogue.fileProblem = tr("the project has no gradle/libs.versions.toml");
    sources.setCatalogue(catalogue);

    // Entered before the modules, so that a module whose folder is the root does not add the
    // root's needs a second time.
    readFolders.insert(canonicalRoot);
    if (!buildName.isEmpty()) {
        const QString rootText = text(buildName, ProjectFile::Utf8);
        if (!rootText.isNull()) {
            const GradleSource source(rootText, GradleSource::dialectOf(buildName));
            // Has to come before the BuildFileReader below, so that the root build file can use
            // the extras it sets itself.
            sources.setExtras({ExtraProperties::read(source, sources), QString()});
            BuildFileReader reader(buildName, sources);
            reader.read(source);
            reading.needs += reader.needs();
            reading.unreadable += reader.unreadable();
        }
    }
    if (settingsName.isEmpty())
        return reading;
    const QString settingsText = text(settingsName, ProjectFile::Utf8);
    if (settingsText.isNull())
        return reading;
    GradleSettings settings(settingsName);
    settings.read(GradleSource(settingsText, GradleSource::dialectOf(settingsName)));
    reading.unreadable += settings.unreadable();
    const QVector<GradleSettings::Module> modules = settings.modules();
    for (const GradleSettings::Module &module : modules)
        readModule(module.path, module.folder,
                   QStringLiteral("%1:%2").arg(settingsName, QString::number(module.line)),
                   module.implied);
    return reading;
}

QString ProjectReader::present(const QString &dir, const QStringList &names) const
{
    for (const QString &name : names)
        if (QFileInfo(QDir(dir).filePath(name)).isFile())
            return name;
    return QString();
}

bool ProjectReader::isInside(const QString &canonical) const
{
    // The added slash keeps siblings out: with /work/app as root, /work/app/lib passes and
    // /work/app2 does not. Qt gives an empty canonical path for a file that does not exist, which
    // is refused as well.
    return !canonical.isEmpty()
           && (canonical == canonicalRoot
               || canonical.startsWith(canonicalRoot + QLatin1Char('/')));
}

QString ProjectReader::text(const QString &name, int encoding)
{
    const QString path = QDir(root).filePath(name);
    // The resolved path is tested, since a link within the project can have a harmless name and
    // still lead elsewhere.
    if (!isInside(QFileInfo(path).canonicalFilePath())) {
        reading.unreadable << tr("%1: leads outside the project; skipped").arg(name);
        return QString();
    }
    const ProjectFile file = ProjectFile::read(path, ProjectFile::Encoding(encoding));
    if (!file.isRead()) {
        reading.unreadable << tr("%1: %2; skipped").arg(name, file.problem);
        return QString();
    }
    // Not null, also when empty.
    return file.text.isNull() ? QStringLiteral("") : file.text;
}

ValueSources::Source
ProjectReader::optionalFile(const QString &name, int encoding,
                            QHash<QString, GradleValue> (*entries)(const QString &))
{
    ValueSources::Source source;
    // exists() follows links, so a link to nothing counts as an absent file here and adds nothing
    // to unreadable.
    if (!QFileInfo::exists(QDir(root).filePath(name)))
        return source;
    const QString content = text(name, encoding);
    if (content.isNull())
        source.fileProblem = tr("%1 was not read").arg(name);
    else
        source.values = entries(content);
    // Read, even if empty: an absent entry is then named as such.
    if (source.fileProblem.isNull())
        source.fileProblem = QStringLiteral("");
    return source;
}

bool ProjectReader::reachedThroughBrokenLink(const QString &folder) const
{
    // Expects a folder below root, which readModule() has made sure of. For a/b/c the steps a, a/b
    // and a/b/c are tried in turn, and the first one that does not exist decides.
    const QStringList parts = QDir(root).relativeFilePath(folder).split(QLatin1Char('/'));
    QString path = root;
    for (const QString &part : parts) {
        path += QLatin1Char('/') + part;
        const QFileInfo step(path);
        // isSymLink() looks at the link itself and exists() at its target, so both together single
        // out a link that leads nowhere.
        if (step.isSymLink() && !step.exists())
            return true;
        if (!step.exists())
            return false;
    }
    return false;
}

void ProjectReader::readModule(const QString &path, const QString &moduleFolder,
                               const QString &where, bool implied)
{
    // cleanPath() resolves ".." by text alone: with /work/app as root, "../other" becomes
    // /work/other and fails the prefix test below, whether or not that folder exists.
    const QString lexical = QDir::cleanPath(QDir(root).filePath(moduleFolder));
    const QString shown = QDir(root).relativeFilePath(lexical);
    if (lexical != root && !lexical.startsWith(root + QLatin1Char('/'))) {
        reading.unreadable << tr("%1: project %2 is in %3, outside the project folder; skipped")
                                  .arg(where, path, QDir::toNativeSeparators(lexical));
        return;
    }
    const QFileInfo info(lexical);
    // Qt makes a canonical path of a link loop too; that it leads nowhere tells it.
    if (!info.exists()) {
        // A broken link is reported for implied projects too; a folder that is simply missing is
        // reported only for a project that is not implied.
        if (reachedThroughBrokenLink(lexical))
            reading.unreadable << tr("%1: project %2: its folder %3 is reached through a link "
                                     "that leads in a loop or nowhere; skipped")
                                      .arg(where, path, shown);
        else if (!implied)
            reading.unreadable << tr("%1: project %2 has no folder %3").arg(where, path, shown);
        return;
    }
    const QString canonical = info.canonicalFilePath();
    // The test on the lexical path cannot see links, so the resolved folder is tested again.
    if (!isInside(canonical)) {
        reading.unreadable << tr("%1: project %2: its folder %3 links outside the project "
                                 "folder; skipped")
                                  .arg(where, path, shown);
        return;
    }
    // The canonical path is the key, so two projects that share a folder, even through a link,
    // count its needs once.
    if (!info.isDir() || readFolders.contains(canonical))
        return;
    readFolders.insert(canonical);
    // The build file is named by its lexical path, so that messages and needs show the folder as
    // the settings file gives it.
    const QString buildName = present(lexical, buildFiles);
    if (!buildName.isEmpty())
        readBuildFile(shown + QLatin1Char('/') + buildName);
}

void ProjectReader::readBuildFile(const QString &name)
{
    const QString content = text(name, ProjectFile::Utf8);
    // text() has already noted the reason in unreadable.
    if (content.isNull())
        return;
    BuildFileReader reader(name, sources);
    reader.read(GradleSource(content, GradleSource::dialectOf(name)));
    reading.needs += reader.needs();
    reading.unreadable += reader.unreadable();
}
