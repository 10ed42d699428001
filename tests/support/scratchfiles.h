#pragma once

#include <QByteArray>
#include <QString>

// Files a test writes for the code under test to find, and reads back.
namespace ScratchFiles {

// Writes bytes to path, making the folders above it; false when that failed.
bool write(const QString &path, const QByteArray &bytes);
// What path holds; empty when it cannot be read.
QByteArray contents(const QString &path);

} // namespace ScratchFiles
