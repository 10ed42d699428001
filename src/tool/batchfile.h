#pragma once

#include <QString>
#include <QStringList>

// Windows SDKs ship the tool as a batch file, which runs through cmd.exe: what may be passed
// to one, and how.
namespace BatchFile {

// True for a batch file, which Windows runs through cmd.exe.
bool isBatchFile(const QString &program);

// Whether argument reaches a batch file through cmd.exe as one unchanged argument that can
// never be read as a command or an expansion. Quoting takes care of blanks, ';', ',' and
// '='; the characters cmd.exe acts on even between quotes, or that quoting would have to
// change, are refused.
bool canPassToBatchFile(const QString &argument);

// What follows cmd.exe to run batchFile with arguments, every one of them quoted.
QString batchCommandLine(const QString &batchFile, const QStringList &arguments);

} // namespace BatchFile
