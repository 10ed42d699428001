#pragma once

#include <QString>
#include <QStringList>

class QObject;
class QProcess;

// What the program knows of `sdkmanager`: where it lives inside an SDK and the command
// lines it is given. The scan and the change runner both start it from here.
namespace SdkTool {

// The tool's places inside an SDK root, in the order they are tried.
QStringList relativePaths();

// True when an entry of any kind exists at one of the tool's places under sdkRoot.
bool isPresent(const QString &sdkRoot);

// The absolute path to start: the first place under sdkRoot that holds an entry, or the
// first place when none does (so that starting it reports the missing tool).
QString programPath(const QString &sdkRoot);

// True for a batch file, which Windows runs through cmd.exe.
bool isBatchFile(const QString &program);

// Whether argument reaches a batch file through cmd.exe as one unchanged argument that can
// never be read as a command or an expansion. Quoting takes care of blanks, ';', ',' and
// '='; the characters cmd.exe acts on even between quotes, or that quoting would have to
// change, are refused.
bool canPassToBatchFile(const QString &argument);

// What follows cmd.exe to run batchFile with arguments, every one of them quoted.
QString batchCommandLine(const QString &batchFile, const QStringList &arguments);

// Starts program with arguments on process, a batch file through cmd.exe.
void start(QProcess *process, const QString &program, const QStringList &arguments);

QStringList listingArguments(bool includeObsolete, int channel);
QStringList removalArguments(const QString &packagePath);
QStringList installationArguments(const QString &packagePath);

// Ends and releases a tool process once control is back in the event loop, a ToolProcess
// with everything it started. Safe to call from inside the process's own signals, where
// close() could wait for a child that is gone.
void releaseLater(QProcess *process);

// Ends and deletes owner's tool processes at once, without letting them report to owner;
// a ToolProcess with everything it started, waiting at most its grace period.
// For destructors: a process destroyed while running would report its end into a half
// destroyed owner.
void stopProcesses(QObject *owner);

} // namespace SdkTool
