/*
 * Thin wrappers over QFile that report failure through the return value.
 */
#include "scratchfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ScratchFiles {

bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // WriteOnly truncates, so earlier contents are replaced; a short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace ScratchFiles
