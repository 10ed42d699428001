#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What one run of the tool left for the user to read: how it was started, how it ended and
// the last of what it wrote.
struct ToolRunRecord
{
    QString program;
    QStringList arguments;
    QStringList variables; // NAME=value, those set for the tool beyond its inherited environment
    QString workingDirectory;
    bool ended = false;
    int exitCode = 0;
    QString error; // why it did not run to its end: a start failure, a crash, a cancel
    QByteArray standardOutput; // the last bytes only
    QByteArray standardError;
    qint64 standardOutputSize = 0; // every byte written, for "the last n of m bytes"
    qint64 standardErrorSize = 0;

    // The command line as one would type it in a shell.
    QString commandLine() const;
    // The variables set, as NAME=value words one would type before the command.
    QString variableSettings() const;
};
