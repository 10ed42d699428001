#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A package list as `sdkmanager --package_file=<file>` reads it: one package path per line.
struct PackageListReading
{
    // As written, in the file's order: a path without a version asks for the newest.
    QStringList paths;
    // What was read past but would make sdkmanager itself fail on the file, each kind once.
    QStringList warnings;
    // Set when the file is no package list at all; paths and warnings are then empty.
    QString error;
};

// Reads a package list. Accepted, each with a warning: a byte order mark, CR LF line ends,
// blank lines, lines starting with '#' and blanks around a path. A NUL byte, bytes that are
// not UTF-8 and more than 1 MiB are errors.
PackageListReading readPackageList(const QByteArray &bytes);
// The same of a file, read no further than tells one that is too large; a path that names no
// regular file, or one that cannot be read, is an error.
PackageListReading readPackageListFile(const QString &fileName);

// The package list sdkmanager reads: UTF-8 without a byte order mark, each path on a line of
// its own ended by a line feed, in the order given, nothing else.
QByteArray writePackageList(const QStringList &paths);
