#pragma once

#include <QString>
#include <QStringList>

// Where `sdkmanager` lives inside an SDK, and which package holds it.
namespace ToolPlaces {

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

// The places that were tried under sdkRoot and what is there, for a message:
// "tools/bin/sdkmanager (not executable), cmdline-tools/latest/bin/sdkmanager (missing)".
// started, when given, is the program that failed to start although it looked runnable.
QString placesTried(const QString &sdkRoot, const QString &started = QString());

// The package that holds program, read from its place under sdkRoot: "tools",
// "cmdline-tools;latest", "cmdline-tools;16.0"; empty for a program elsewhere.
QString packageOf(const QString &sdkRoot, const QString &program);

// Whether installing the package at packagePath puts a tool in place.
bool providesTool(const QString &packagePath);

// Where the package at packagePath keeps its tool under sdkRoot; empty for other packages.
QString programOfPackage(const QString &sdkRoot, const QString &packagePath);

} // namespace ToolPlaces
