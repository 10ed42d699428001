#pragma once

#include "catalogue/packageinfo.h"
#include "catalogue/toolrunrecord.h"

#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QPair>
#include <QVector>

#include <functional>

class PackageScan;
class PackageBrowser;
class QLabel;
class QTreeWidgetItem;
class ScanIndicator;
class SdkFolderLabel;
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

private:
    void addPackageItem(int index, const PackageInfo &package);
    // The position in newGroups of the group for component under the group at parent (-1:
    // the top level), made on first need.
    int groupItem(int parent, int level, const QStringRef &component);
    void scanEnded(PackageScan *scan);
    void scanFailed(const QString &message);
    void cancelScan();

    Ui::MainWindow *ui;
    QLabel *statusLabel;
    int channel;
    QFileIconProvider iconProvider;
    QString sdkRoot;
    PackageList packages;
    // The listing in progress, and what the last one left: its tool, which the changes
    // are applied with, its channel and what it printed.
    PackageScan *scan = nullptr;
    QString toolProgram;
    int listedChannel = 0;
    ToolRunRecord lastListing;
    ScanIndicator *scanIndicator = nullptr;
    SdkFolderLabel *sdkFolderLabel = nullptr;
    // The rebuild in progress: the groups by (parent, component), as positions in newGroups
    // (-1 for the top level), which keeps finding "the first matching child" constant-time
    // on large listings; the groups of the previous package; every new group; the items each
    // new group and the top level are to get, in the order made; and the two icons every
    // item shares.
    QHash<QPair<int, QString>, int> groupItems;
    QVector<int> lastGroups;
    QVector<QTreeWidgetItem *> newGroups;
    QVector<QVector<QTreeWidgetItem *>> newChildren; // at a group's position + 1
    // Whether a path of the rebuild had more levels than the tree shows one by one.
    bool levelsJoined = false;
    QIcon folderIcon;
    QIcon fileIcon;
    // The filter, the pending marks and counts, the keyboard; the remembered geometry.
    PackageBrowser *browser = nullptr;
    WindowSettings *windowSettings = nullptr;
};
