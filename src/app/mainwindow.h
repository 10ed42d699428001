#pragma once

#include "listing/packageinfo.h"
#include "project/projectneeds.h"
#include "tool/toolrunrecord.h"

#include <QFileIconProvider>
#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>

class FileChooser;
class PackageBrowser;
class PackageScan;
class PackageTreeBuilder;
class QActionGroup;
class QLabel;
class QTreeWidgetItem;
class ScanIndicator;
class SdkFolderLabel;
class ToolOptionsSettings;
class WindowSettings;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum UiState { NoSdk = 1, Scanning = 2, Ready = 3 };

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void setUiState(UiState state);
    void selectChannel(int channel);
    void setSdkRoot(const QString &directory);
    void startScan();
    void finishScan(const QByteArray &output);
    // Pre-order walk handing every package item below parent (or of the whole tree when
    // parent is null) to callback.
    void forEachPackageItem(QTreeWidgetItem *parent,
                            std::function<void(QTreeWidgetItem *)> callback);

    // Opens "Needed by a project..." on the folder once a listing is complete.
    void showProjectNeedsWhenListed(const QString &folder);
    // What the project last read with "Needed by a project..." asks for.
    const ProjectNeeds &projectNeeds() const { return lastProjectNeeds; }

private slots:
    void on_actionChoose_SDK_triggered();
    void on_actionRescan_triggered();
    void on_actionE_xit_triggered();
    void on_actionExpand_all_triggered();
    void on_actionCollapse_all_triggered();
    void on_actionApply_changes_triggered();
    void on_actionAbout_tamberly_triggered();
    void on_actionAbout_Qt_triggered();
    void on_actionCurrent_triggered();
    void on_actionAll_triggered();
    void on_actionNone_triggered();
    void on_actionInclude_obsolete_packages_triggered();
    void on_actionStable_triggered();
    void on_actionBeta_triggered();
    void on_actionDev_triggered();
    void on_actionCanary_triggered();
    void on_actionHomepage_triggered();
    void on_actionTool_output_triggered();
    void on_actionUpdate_all_triggered();
    void on_actionDisk_usage_triggered();
    void on_actionProject_needs_triggered();
    void on_actionFrom_package_list_triggered();
    void on_actionPackage_list_triggered();

private:
    // The actions that start a listing, and those that need a listed tree.
    QList<QAction *> listingActions() const;
    QList<QAction *> treeActions() const;
    void scanEnded(PackageScan *ended);
    void scanFailed(const QString &message);
    void cancelScan();
    // The listing after a run of changes: once the run's last tool has ended, and with what
    // the run did in mind should it fail.
    void listAfterRun();
    // The tree of no listing, as for an SDK folder or channel that has not been listed yet.
    void clearTree();
    // Every package row back to asking for no change.
    void forgetPendingChanges();
    // The sizes measured in the SDK that is open now, by package path.
    QHash<QString, qint64> measuredSizes() const;
    void showProjectNeeds(const QString &folder);

    const std::unique_ptr<Ui::MainWindow> ui;
    QLabel *statusLabel;
    int channel;
    QFileIconProvider iconProvider;
    QString sdkRoot;
    PackageList packages;
    QActionGroup *channels = nullptr;
    // The listing in progress, and what the last one left: its tool, which the changes
    // are applied with, its channel and what it printed.
    PackageScan *scan = nullptr;
    bool scanAfterRun = false;
    QString toolProgram;
    int listedChannel = 0;
    // The SDK folder and channel that the tree shown was listed from.
    QString treeFolder;
    int treeChannel = -1;
    ToolRunRecord lastListing;
    ScanIndicator *scanIndicator = nullptr;
    SdkFolderLabel *sdkFolderLabel = nullptr;
    std::unique_ptr<PackageTreeBuilder> treeBuilder;
    // The filter, the pending marks and counts, the keyboard; the remembered geometry.
    PackageBrowser *browser = nullptr;
    WindowSettings *windowSettings = nullptr;
    // What every run of the tool gets, as the user set it under Settings.
    ToolOptionsSettings *toolOptions = nullptr;
    // What the disk usage dialog measured since the start, and in which SDK folder.
    QHash<QString, qint64> packageSizes;
    QString sizesRoot;
    // Package sets: where files are chosen, the project last read, the one to read next.
    FileChooser *fileChooser = nullptr;
    ProjectNeeds lastProjectNeeds;
    QString projectWhenListed;
};
