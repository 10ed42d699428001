#pragma once

#include "tool/outputtail.h"
#include "tool/tooloptions.h"
#include "tool/toolrunrecord.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class ToolProcess;

// One run of the tool: starts it in the SDK folder (a batch file through cmd.exe), hands on
// what it writes as it comes and keeps the last of each channel, writes to its input once it
// has started, and tells its end once. Released or destroyed while it runs, it ends the tool
// with everything the tool started, and reports nothing more.
class ToolRun : public QObject
{
    Q_OBJECT

public:
    enum class State { NotStarted, Running, Exited, Crashed, LaunchFailed, Released };

    ToolRun(const QString &sdkRoot, const QString &program, const QStringList &arguments,
            QObject *parent = nullptr);
    ~ToolRun() override;

    // The tool options this run gets, before start(): their arguments go before the
    // channel, their variables into the tool's environment.
    void setOptions(const ToolOptions &options);
    const ToolOptions &options() const { return toolOptions; }

    void start();
    // Bytes for the tool's input, written once it has started; nothing after its end.
    void write(const QByteArray &bytes);
    // The end of the tool's input, after what was written before.
    void closeInput();
    // Ends the tool and whatever it started, without hearing from it again.
    void release();

    State state() const { return current; }
    QString program() const { return runProgram; }
    // As the tool gets them, the options' included.
    QStringList arguments() const { return runArguments; }
    // The variables set for the tool, as NAME=value.
    QStringList variables() const { return runVariables; }
    QString sdkRoot() const { return root; }
    // Once Exited.
    int exitCode() const { return code; }
    // Once Crashed or LaunchFailed, what to tell the user: that a tool that had started died,
    // with the signal that ended it; or why none could be started, with what was found at
    // each place it was looked for.
    QString failure() const { return failureText; }
    // The words of a launch failure; advice, when given, comes before the places tried,
    // which tell the same at length.
    static QString launchFailureText(const QString &systemError, const QString &placesTried,
                                     const QString &advice = QString());
    const OutputTail &outputTail() const { return output; }
    const OutputTail &errorTail() const { return errors; }
    // The run for the user to read; error, when given, says how it ended instead of the
    // system's reason for a launch failure.
    ToolRunRecord record(const QString &error = QString()) const;

signals:
    void started();
    void outputRead(const QByteArray &bytes);
    void errorOutputRead(const QByteArray &bytes);
    // Exited, Crashed or LaunchFailed; never after release().
    void ended();

private:
    void readOutput();
    void readErrorOutput();
    void processEnded(int exitCode, bool crashed);
    void launchFailed(const QString &systemError, bool failedToStart);
    void detach();
    // True when the options cannot be given to this tool; the run then ends as LaunchFailed.
    bool refuseOptions();
    void end(State state);

    const QString root;
    const QString runProgram;
    const QStringList givenArguments;
    QStringList runArguments;
    QStringList runVariables;
    ToolOptions toolOptions;
    ToolProcess *process = nullptr;
    State current = State::NotStarted;
    bool toolStarted = false;
    bool toolEnded = false;
    QByteArray pendingInput;
    bool inputClosing = false;
    int code = 0;
    QString failureText;
    QString launchError; // the system's own words
    OutputTail output;
    OutputTail errors;
};
