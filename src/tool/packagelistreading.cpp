/*
 * Turns the bytes of a package list into paths, and paths back into bytes. Reading checks the
 * size, then NUL bytes, then the encoding, and returns at the first failure with only the error
 * set. Past that point nothing fails: oddities raise flags while the lines are walked, and the
 * flags become warnings after the loop, so a hundred blank lines give one warning. The file
 * variant adds its own checks and a bounded read, then leaves the judging to the byte variant.
 */
#include "tool/packagelistreading.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

namespace {

constexpr int maxSize = 1024 * 1024;

// The text is looked up at run time, so callers pass literals marked with QT_TRANSLATE_NOOP in
// this same context; otherwise no translation is found.
QString warning(const char *oddity)
{
    return QCoreApplication::translate("PackageListReading", oddity) + QLatin1Char(' ')
           + QCoreApplication::translate("PackageListReading",
                                         "tamberly reads the list all the same, but sdkmanager "
                                         "--package_file would fail on this file.");
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

PackageListReading readPackageList(const QByteArray &bytes)
{
    PackageListReading reading;
    if (bytes.size() > maxSize) {
        reading.error = QCoreApplication::translate(
            "PackageListReading", "The file is larger than 1 MiB; a package list is a few "
                                  "kilobytes.");
        return reading;
    }
    if (bytes.contains('\0')) {
        reading.error = QCoreApplication::translate(
            "PackageListReading", "The file holds a NUL byte: it is no package list.");
        return reading;
    }
    const QByteArray mark("\xef\xbb\xbf");
    const bool marked = bytes.startsWith(mark);
    const QByteArray body = marked ? bytes.mid(mark.size()) : bytes;
    // Read as it is: a second byte order mark is text, not a mark.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text
        = QTextCodec::codecForMib(106)->toUnicode(body.constData(), body.size(), &state);
    // A character cut off at the very end counts too: a body ending in a lone 0xc3 holds nothing
    // invalid yet, but leaves a remainder.
    if (state.invalidChars > 0 || state.remainingChars > 0) {
        reading.error
            = QCoreApplication::translate("PackageListReading", "The file is not UTF-8 text.");
        return reading;
    }

    bool crLf = false;
    bool blankLines = false;
    bool comments = false;
    bool blanksAround = false;
    // The result has at least one element: "a\nb\n" gives "a", "b" and "", while an empty text
    // gives a single "", dropped below, so it raises no blank-line warning.
    QStringList lines = text.split(QLatin1Char('\n'));
    // The line feed that ends the last line starts no line of its own.
    if (lines.constLast().isEmpty())
        lines.removeLast();
    for (QString line : qAsConst(lines)) {
        if (line.endsWith(QLatin1Char('\r'))) {
            crLf = true;
            line.chop(1);
        }
        // Only the ends are trimmed: for " a b " start becomes 1 and end 4, which keeps "a b". A
        // line of nothing but blanks leaves start equal to end.
        int start = 0;
        int end = line.size();
        while (start < end && isBlank(line.at(start)))
            ++start;
        while (end > start && isBlank(line.at(end - 1)))
            --end;
        if (start == end) {
            blankLines = true;
        } else if (line.at(start) == QLatin1Char('#')) {
            comments = true;
        } else {
            // The carriage return is already chopped from line.size(), so CR LF alone does not
            // count as a blank.
            blanksAround = blanksAround || start > 0 || end < line.size();
            reading.paths << line.mid(start, end - start);
        }
    }
    if (marked)
        reading.warnings << warning(
            QT_TRANSLATE_NOOP("PackageListReading", "The file starts with a byte order mark."));
    if (crLf)
        reading.warnings << warning(
            QT_TRANSLATE_NOOP("PackageListReading", "Its lines end in CR LF."));
    if (blankLines)
        reading.warnings << warning(QT_TRANSLATE_NOOP("PackageListReading", "It has blank lines."));
    if (comments)
        reading.warnings << warning(
            QT_TRANSLATE_NOOP("PackageListReading", "It has lines starting with '#'."));
    if (blanksAround)
        reading.warnings << warning(
            QT_TRANSLATE_NOOP("PackageListReading", "It has blanks around a path."));
    return reading;
}

QByteArray writePackageList(const QStringList &paths)
{
    QByteArray bytes;
    for (const QString &path : paths)
        bytes += path.toUtf8() + '\n';
    return bytes;
}

// The read asks for maxSize + 1 bytes because exactly maxSize is still accepted: stopping there
// would pass a cut-off list as a whole one.
PackageListReading readPackageListFile(const QString &fileName)
{
    PackageListReading reading;
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile())
        reading.error = QCoreApplication::translate("PackageListReading", "It is not a file.");
    else if (!file.open(QIODevice::ReadOnly))
        reading.error = file.errorString();
    else
        reading = readPackageList(file.read(maxSize + 1));
    return reading;
}
