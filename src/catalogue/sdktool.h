#pragma once

#include <QString>
#include <QStringList>

class QObject;
class QProcess;

// What the program knows of `sdkmanager`: where it lives inside an SDK and the command
// lines it is given. The scan and the change runner both start it from here.
namespace SdkTool {

// The tool's fixed places inside an SDK root, in the order they are tried.
QStringList relativePaths();

// Every place of the tool under sdkRoot, absolute, in the order they are tried: the fixed
// places, then the command-line tools in versioned folders (cmdline-tools/16.0/bin), the
// highest version first.
QStringList places(const QString &sdkRoot);

// True when an entry of any kind exists at one of the tool's places under sdkRoot.
bool isPresent(const QString &sdkRoot);

// Whether program is a file that can be started: not a dangling link, not a directory,
// and executable where the system goes by permissions.
bool canRun(const QString &program);

// The places under sdkRoot whose tool can be started, in the order they are tried.
QStringList runnablePrograms(const QString &sdkRoot);

// The absolute path to start: the first place under sdkRoot whose tool can be started; else
// the first that holds an entry, or the first place when none does, so that starting it
// reports why.
QString programPath(const QString &sdkRoot);

// The places that were tried under sdkRoot and why none of them could be started, for a
// message: "tools/bin/sdkmanager (not executable), cmdline-tools/latest/bin/sdkmanager
// (missing)".
QString placesTried(const QString &sdkRoot);

// The package that holds program, read from its place under sdkRoot: "tools",
// "cmdline-tools;latest", "cmdline-tools;16.0"; empty for a program elsewhere.
QString packageOf(const QString &sdkRoot, const QString &program);

// Whether installing the package at packagePath puts a tool in place.
bool providesTool(const QString &packagePath);

// Where the package at packagePath keeps its tool under sdkRoot; empty for other packages.
QString programOfPackage(const QString &sdkRoot, const QString &packagePath);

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
// Operations carry the channel of the listing the user chose from, so that the version the
// tool installs is the one that was listed.
QStringList removalArguments(const QString &packagePath, int channel);
QStringList installationArguments(const QString &packagePath, int channel);
// The dialogue in which the tool shows each licence of the channel's packages not accepted
// yet and asks whether to accept it.
QStringList licenceArguments(int channel);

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
