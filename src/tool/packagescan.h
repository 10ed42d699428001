#pragma once

#include "tool/failurereason.h"
#include "tool/tooloptions.h"
#include "tool/toolrunrecord.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

class ToolRun;

// One listing of the SDK's packages: runs the tool, keeps its whole standard output up to a
// generous bound, and tells why it failed. When the old SDK Tools cannot run on the installed
// Java and the SDK also has the command-line tools, those list instead.
class PackageScan : public QObject
{
    Q_OBJECT

public:
    enum Outcome { Running, Listed, ExitCode, Crashed, LaunchFailed, Cancelled, TooLarge };
    static constexpr qint64 defaultOutputLimit = qint64(512) << 20;

    // programs: the tools to try, in order (the first that runs lists); outputLimit: the
    // most bytes of standard output read before the tool is stopped.
    PackageScan(const QString &sdkRoot, const QStringList &programs, const QStringList &arguments,
                QObject *parent = nullptr, qint64 outputLimit = defaultOutputLimit);
    ~PackageScan() override;

    // What every run of the tool gets; before start().
    void setToolOptions(const ToolOptions &options) { toolOptions = options; }

    void start();
    // Ends the tool; the scan then ends as Cancelled.
    void cancel();

    Outcome outcome() const { return result; }
    // All of standard output, once Listed.
    QByteArray listing() const { return output; }
    // The tool that ran last, and that the listing came from.
    QString program() const;
    // The first tool failed for a reason the next one does not have, and the next one ran.
    bool usedNextTool() const { return switched; }
    QString errorString() const { return errorText; }
    // Once Crashed or LaunchFailed: what to tell the user.
    QString failure() const { return failureMessage; }
    int exitCode() const;
    FailureReason reason() const;
    ToolRunRecord record() const;

signals:
    void finished();

private:
    void launch();
    void readOutput(const QByteArray &bytes);
    void runEnded();
    void end(Outcome outcome);

    const QString sdkRoot;
    const QStringList programs;
    const QStringList arguments;
    ToolOptions toolOptions;
    int next = 0;
    ToolRun *run = nullptr;
    const qint64 outputLimit;
    QByteArray output;
    Outcome result = Running;
    bool switched = false;
    QString errorText;
    QString failureMessage;
};
