#pragma once

#include "changes/operationrunner.h"
#include "listing/packageinfo.h"

#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QWizard>

#include <memory>

class ConsoleWriter;

namespace Ui {
class ApplyChangesWizard;
}

// Confirms a change set, has the licences it needs accepted, and carries it out with the
// tool in the order of its OperationPlan, showing what the OperationRunner reports.
class ApplyChangesWizard : public QWizard
{
    Q_OBJECT

public:
    ApplyChangesWizard(const QString &sdkRoot, const PackageList &uninstallList,
                       const PackageList &installList, QWidget *parent = nullptr);
    ~ApplyChangesWizard() override;

    // The channel of the listing the packages were chosen from; every operation passes it.
    void setChannel(int channel);
    // What every run of the tool gets: the licence review and the operations.
    void setToolOptions(const ToolOptions &options);
    // The tool that listed them; empty for the SDK's usual one.
    void setToolProgram(const QString &program) { toolProgram = program; }
    // The measured sizes of packages, in bytes, by package path: the overview's removals
    // show them.
    void setRemovalSizes(const QHash<QString, qint64> &bytes) { removalSizes = bytes; }

    // Whether any operation was started, so that the packages are worth listing again.
    bool operationsRan() const { return runner->operationsRan(); }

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
    // The buttons while the run goes on: Stop, and nothing that leaves the page.
    void startButtons();
    void stopPressed();
    void retryPressed();
    void askUser(const QString &question, const QString &recentOutput);
    void runFinished(OperationRunner::State state, const QString &message);
    // Ends the run with a message box, as a failure or a stop does.
    void endRun(QMessageBox::Icon icon, const QString &message);
    void endRun();
    bool isRunning() const;
    QString listedTool() const;
    OperationPlan makePlan() const;

    static constexpr int outputColumns = 80;
    static constexpr int outputHeight = 460;

    const std::unique_ptr<Ui::ApplyChangesWizard> ui;
    const PackageList uninstallList;
    const PackageList installList;
    const QString sdkRoot;
    int channel = 0;
    QString toolProgram;
    QHash<QString, qint64> removalSizes;
    std::unique_ptr<ConsoleWriter> console;
    OperationRunner *const runner;
    // From the start of the run until its end has been told.
    bool runOpen = false;
    // The run's open question to the user, which closes when the tool it is about ends.
    QPointer<QMessageBox> openQuestion;
    // A question of the tool that came while "End sdkmanager now?" was open, asked once that
    // box has its answer; empty when none waits.
    QString waitingQuestion;
    QString waitingOutput;
    int toolsStarted = 0; // tells the tool a question was about from the next
};
