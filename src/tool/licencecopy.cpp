#include "tool/licencecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

LicenceCopy::Result LicenceCopy::copy(const QString &sdkRoot, const QString &folder)
{
    Result result;
    const QString source = QDir(sdkRoot).filePath(QStringLiteral("licenses"));
    const QFileInfo sourceInfo(source);
    if (sourceInfo.isSymLink() || !sourceInfo.isDir()) {
        result.error = tr("This SDK has no licenses folder: no licence has been accepted in it "
                          "yet.");
        return result;
    }
    const QString target = QDir(folder).filePath(QStringLiteral("licenses"));
    const QFileInfo targetInfo(target);
    if (!QFileInfo(folder).isDir()) {
        result.error = tr("There is no folder %1.").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    if (targetInfo.isSymLink()) {
        result.error = tr("%1 is a link; the licences are not written through it.")
                           .arg(QDir::toNativeSeparators(target));
        return result;
    }
    const QString chosen = QFileInfo(folder).canonicalFilePath();
    const QString own = sourceInfo.canonicalFilePath();
    if (chosen == QFileInfo(sdkRoot).canonicalFilePath() || targetInfo.canonicalFilePath() == own
        || chosen == own || chosen.startsWith(own + QLatin1Char('/'))) {
        result.error = tr("That is this SDK's own licenses folder; choose another folder.");
        return result;
    }
    if (targetInfo.exists() && !targetInfo.isDir()) {
        result.error = tr("%1 is not a folder.").arg(QDir::toNativeSeparators(target));
        return result;
    }
    if (!QDir().mkpath(target)) {
        result.error = tr("Could not make the folder %1.").arg(QDir::toNativeSeparators(target));
        return result;
    }

    const QFileInfoList entries = QDir(source).entryInfoList(
        QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || !entry.isFile() || entry.size() > maxLicenceSize) {
            result.passedOver << entry.fileName();
            continue;
        }
        QFile in(entry.filePath());
        if (!in.open(QIODevice::ReadOnly)) {
            result.error = tr("Could not read %1: %2")
                               .arg(QDir::toNativeSeparators(entry.filePath()), in.errorString());
            return result;
        }
        const QByteArray content = in.read(maxLicenceSize + 1);
        const QString written = QDir(target).filePath(entry.fileName());
        // A link where the copy goes is replaced, not followed.
        if (QFileInfo(written).isSymLink())
            QFile::remove(written);
        QSaveFile out(written);
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size()
            || !out.commit()) {
            result.error = tr("Could not write %1: %2")
                               .arg(QDir::toNativeSeparators(written), out.errorString());
            return result;
        }
        result.copied << entry.fileName();
    }
    const QFileInfoList there = QDir(target).entryInfoList(
        QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : there) {
        if (!result.copied.contains(entry.fileName()))
            result.others << entry.fileName();
    }
    return result;
}
