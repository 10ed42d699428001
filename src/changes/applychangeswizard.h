#pragma once

#include "catalogue/packageinfo.h"

#include <QWizard>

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

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_ApplyChangesWizard_currentIdChanged(int id);
    void on_acceptCheck_stateChanged(int state);

private:
    void showOverview();
    void startRun();
    void runNextOperation();
    void launchSdkManager(const QStringList &arguments);
    void reportFailure(const QString &message);
    bool isRunning() const;
    void appendOutput(const QByteArray &bytes);

    Ui::ApplyChangesWizard *ui;
    PackageList uninstallList;
    PackageList installList;
    QString sdkRoot;
    int operationIndex;
};
