/*
 * Turns a file into text or into a reason for refusing it: each failed check sets problem and
 * leaves text empty.
 */
#include "project/projectfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

ProjectFile ProjectFile::read(const QString &path, Encoding encoding)
{
    ProjectFile result;
    // Checked before opening, because opening something like a named pipe could block.
    if (!QFileInfo(path).isFile()) {
        result.problem = tr("not a regular file");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = tr("cannot be read (%1)").arg(file.errorString());
        return result;
    }
    // One byte more than allowed tells a file that is too large, even one that grows.
    const QByteArray bytes = file.read(maxSize + 1);
    if (bytes.size() > maxSize) {
        result.problem = tr("larger than 1 MiB");
        return result;
    }
    if (bytes.contains('\0')) {
        result.problem = tr("not text (it holds a NUL byte)");
        return result;
    }
    if (encoding == Latin1) {
        result.text = QString::fromLatin1(bytes);
        return result;
    }
    // Without the state, invalid bytes would only turn into replacement characters unnoticed;
    // remainingChars catches a file that ends in the middle of a character.
    QTextCodec::ConverterState state;
    result.text = QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0) {
        result.text.clear();
        result.problem = tr("not valid UTF-8");
    }
    return result;
}
