#pragma once

#include "listing/packageinfo.h"
#include "tree/packagefilter.h"
#include "tree/pendingtally.h"
#include "tree/treefilter.h"

#include <QObject>
#include <QTimer>

class BrowserKeys;
class PackageSummary;
class QAction;
class QLineEdit;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// What the main window offers for finding one's way through the package tree: the filter
// field and "Show installed packages only", the marks and the count of pending changes, and
// the keyboard. It reads packages, the window's records of the last scan, and never changes
// them.
class PackageBrowser final : public QObject
{
public:
    struct Widgets
    {
        QTreeWidget *tree;
        QLineEdit *filterEdit;
        QAction *installedOnly;
        QStatusBar *statusBar;
        QToolBar *toolBar;
    };

    PackageBrowser(const PackageList &packages, const Widgets &widgets, QWidget *window);

    // The tree was built anew from packages: filter it as before and count afresh.
    void treeRebuilt();
    // Whether the Select commands act on the item: with a filter set, only on shown ones.
    bool isInReach(const QTreeWidgetItem *item) const;

private:
    void applyFilter();
    void showPendingLater();

    const PackageList &packages;
    const Widgets widgets;
    PackageSummary *summary;
    BrowserKeys *keys;
    PackageFilter filter;
    TreeFilter treeFilter;
    PendingTally tally;
    // Bulk commands change every item; the summary follows once they are done.
    QTimer pendingShown;
};
