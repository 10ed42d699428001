#pragma once

#include "catalogue/licenceconsent.h"
#include "catalogue/operationoutcome.h"
#include "catalogue/outputtail.h"
#include "catalogue/packageinfo.h"
#include "catalogue/promptscanner.h"
#include "changes/operationplan.h"

#include <QMessageBox>
#include <QTimer>
#include <QWizard>

#include <memory>

class ConsoleWriter;
class QProcess;

namespace Ui {
class ApplyChangesWizard;
}

// Confirms a change set and carries it out with the tool, one package at a time: every
// removal, then every installation, stopping at the first failure.
class ApplyChangesWizard : public QWizard
{
    Q_OBJECT

public:
    ApplyChangesWizard(const QString &sdkRoot, const PackageList &uninstallList,
                       const PackageList &installList, QWidget *parent = nullptr);
    ~ApplyChangesWizard() override;

    // The channel of the listing the packages were chosen from; every operation passes it.
    void setChannel(int channel) { this->channel = channel; }
    // The tool that listed them; empty for the SDK's usual one.
    void setToolProgram(const QString &program) { toolProgram = program; }
    // How long the tool may ask nothing more before its input is closed.
    void setInputQuietPeriod(int milliseconds) { inputQuiet.setInterval(milliseconds); }

    // Whether any operation was started, so that the packages are worth listing again.
    bool operationsRan() const { return operationIndex >= 0 && launched; }

    // Only installations need licences: without any, the licence page is passed over.
    int nextId() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_ApplyChangesWizard_currentIdChanged(int id);
    void on_acceptCheck_stateChanged(int state);

private:
    void fitOutputWidth();
    void showOverview();
    void startRun();
    void runNextOperation();
    void launchSdkManager(const QStringList &arguments);
    void reportFailure(const QString &message);
    bool isRunning() const;
    void readOutput(QProcess *process, int channel);
    void operationEnded(QProcess *process, int exitCode);
    void answerQuestions(QProcess *process, const QString &output);
    void showProgress(const QString &output);
    void stopPressed();
    void endStopped(const QString &message);
    void endRun();
    // Ends the run with a message box, as a failure or a stop does.
    void endRun(QMessageBox::Icon icon, const QString &message);
    QString program() const;
    QString listedTool() const;
    void acceptLicences();
    OperationPlan makePlan() const;
    QString currentPath() const;
    bool currentIsRemoval() const;

    static constexpr int outputColumns = 80;
    static constexpr int outputHeight = 460;

    Ui::ApplyChangesWizard *ui;
    PackageList uninstallList;
    PackageList installList;
    QString sdkRoot;
    int operationIndex;
    int channel = 0;
    QString toolProgram;
    bool launched = false;
    OperationPlan plan;
    QString runProgram; // the tool the current operation runs, which a new one may replace

    // The operation in progress: its tool, the tails of what it wrote, the questions it
    // asked and the answers it got.
    std::unique_ptr<ConsoleWriter> console;
    QProcess *tool = nullptr;
    OutputTail outputTail;
    OutputTail errorTail;
    OperationOutcome outcome;
    PromptScanner prompts;
    QVector<PromptScanner::Prompt> questions;
    int answers = 0;
    bool started = false;
    bool inputOpen = false;
    QTimer inputQuiet;
    bool stopRequested = false;

    // The licences the user accepted on the licence page, which the tool is first given to
    // accept, and the answers to its licence questions.
    LicenceConsent consent;
    bool acceptingLicences = false;
    bool refused = false; // a licence question was declined, since the user had not agreed
    QString refusedLicence;
};
