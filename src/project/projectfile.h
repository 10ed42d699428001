#pragma once

#include <QCoreApplication>
#include <QString>

// A file of a Gradle project as text, read with the care that a file from elsewhere needs: at
// most 1 MiB, no NUL byte, and valid UTF-8 (or Latin-1, the way Java reads a properties file).
class ProjectFile
{
    Q_DECLARE_TR_FUNCTIONS(ProjectFile)

public:
    enum Encoding { Utf8, Latin1 };
    static constexpr qint64 maxSize = 1024 * 1024;

    static ProjectFile read(const QString &path, Encoding encoding = Utf8);

    bool isRead() const { return problem.isEmpty(); }

    QString text;
    // Why the file was not read, to follow its name: "larger than 1 MiB".
    QString problem;
};
