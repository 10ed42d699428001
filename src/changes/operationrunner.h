#pragma once

#include "changes/operationplan.h"
#include "tool/licenceconsent.h"
#include "tool/operationoutcome.h"
#include "tool/promptscanner.h"
#include "tool/tooloptions.h"
#include "widgets/outputdecoder.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QVector>

class ToolRun;

// Carries out an operation plan with the tool, one package at a time and strictly one after
// another: first, where the user accepted licences, a run that has the tool record exactly
// those; then every operation, answering the tool's licence questions as the user decided and
// handing any other question to the user, and stopping at the first failure. It can stop
// after the current package, end the tool at once, and try again what a failure or a stop
// left undone. It has no window of its own: the wizard shows what it reports.
class OperationRunner : public QObject
{
    Q_OBJECT

public:
    enum class State { NotStarted, Running, Completed, Failed, Stopped };
    enum Channel { StandardOutput, StandardError };

    // How long an operation's tool may write and ask nothing before its input is closed, so
    // that a tool which reads its input to the end goes on. A tool asks its licence
    // questions back to back, before it downloads.
    static constexpr int inputQuietPeriodMs = 2000;

    explicit OperationRunner(const QString &sdkRoot, QObject *parent = nullptr);
    ~OperationRunner() override;

    // The channel of the listing the packages were chosen from; every operation passes it.
    void setChannel(int channel) { this->channel = channel; }
    // What every run of the tool gets.
    void setToolOptions(const ToolOptions &options) { toolOptions = options; }

    // program: the tool that listed the packages, which starts the run.
    void start(const OperationPlan &plan, const QString &program, const LicenceConsent &consent);
    // The run ends as Stopped once the current package is done.
    void stopAfterCurrent();
    // Ends the tool at once; the run ends as Stopped. False when no tool was running.
    bool endNow();
    // After a failure or a stop: runs again what was not done, with the same answers.
    bool retry();
    // The user's answer to the question of questionAsked().
    void answer(bool yes);

    State state() const { return current; }
    bool isRunning() const { return current == State::Running; }
    bool stopRequested() const { return stopping; }
    // Whether a tool is at work now, which endNow() would end.
    bool hasTool() const { return run != nullptr; }
    // Whether the tool is recording the accepted licences, before the operations.
    bool isAcceptingLicences() const { return acceptingLicences; }
    // Whether a failure or a stop left operations to do.
    bool canRetry() const;
    QString currentPath() const;
    // Whether any operation was started, so that the packages are worth listing again.
    bool operationsRan() const { return index >= 0 && launched; }

signals:
    // A line of the runner's own for the output.
    void message(const QString &text);
    // The operation about to start, counted from 0; the plan's size once past the last.
    void operationStarted(int index);
    void toolStarted();
    void toolOutput(OperationRunner::Channel channel, const QString &text);
    // The tool drew its progress line.
    void progress(int percent, const QString &step);
    // The tool asks something that is no licence question; answer() gives the reply.
    // recentOutput: the last lines it wrote before it.
    void questionAsked(const QString &question, const QString &recentOutput);
    void toolEnded();
    // Completed, Failed or Stopped; message says why it failed or what was left undone.
    void finished(OperationRunner::State state, const QString &message);

private:
    void acceptLicences();
    // The operation that just ended hands on its tool where it installed one.
    void finishOperation();
    void startOperation();
    void runNextOperation();
    // Starts again where retry() asked, once no ended tool is left.
    void resume();
    void launchSdkManager(const QStringList &arguments);
    void readOutput(Channel channel, const QByteArray &bytes);
    void answerQuestions(const QString &output);
    void write(bool yes);
    void showProgress(const QString &output);
    void runEnded();
    // Why the licence run did not record what the user accepted; empty when it did.
    QString unrecordedLicences() const;
    QString recentLines(int lines) const;
    void reportFailure(const QString &message);
    void endStopped(const QString &message);
    void end(State state, const QString &message = QString());
    bool currentIsRemoval() const;

    const QString sdkRoot;
    int channel = 0;
    ToolOptions toolOptions;
    OperationPlan operations;
    State current = State::NotStarted;
    int index = -1;
    bool launched = false;
    bool stopping = false;
    QString runProgram; // the tool the current operation runs, which a new one may replace

    // The operation in progress: its tool, the questions it asked and the answers it got.
    ToolRun *run = nullptr;
    OutputDecoder decoders[2];
    OperationOutcome outcome;
    PromptScanner prompts;
    QVector<PromptScanner::Prompt> questions;
    int answers = 0;
    bool started = false;
    bool inputOpen = false;
    bool askingUser = false;
    QString recentOutput; // the end of standard output, for a question to the user
    QTimer inputQuiet;

    // The licences the user accepted on the licence page, which the tool is first given to
    // accept, and the answers to its licence questions.
    LicenceConsent consent;
    bool acceptingLicences = false;
    QSet<QString> acceptedByTheTool; // the licences the licence run was told yes for
    QHash<QString, QByteArray> recordsBefore; // their files before that run; null: none
    bool refused = false; // a licence question was declined, since the user had not agreed
    QString refusedLicence;
};
