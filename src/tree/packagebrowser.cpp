/*
 * Ties the package tree to its filter field, installed-only switch and status bar summary. A
 * change of either filter control builds a new filter, applies it to the tree and shows the
 * resulting counts. A changed item updates the tally, whose figures reach the summary through a
 * timer. treeRebuilt() restarts the tally and brings an active filter to the new items.
 */
#include "tree/packagebrowser.h"

#include "tree/browserkeys.h"
#include "tree/packageitem.h"
#include "tree/packagesummary.h"
#include "tree/pendingmarkdelegate.h"
#include "tree/treecontextmenu.h"
#include "widgets/clearbuttonstyle.h"

#include <QAction>
#include <QLineEdit>
#include <QStatusBar>
#include <QTreeWidget>

#include <algorithm>

PackageBrowser::PackageBrowser(const PackageList &packages, const Widgets &widgets, QWidget *window)
    : QObject(window)
    , packages(packages)
    , widgets(widgets)
    , summary(new PackageSummary)
    , keys(new BrowserKeys(window, widgets.toolBar, widgets.filterEdit, widgets.tree))
    , treeFilter(widgets.tree, packages)
{
    widgets.statusBar->addWidget(summary, 0);
    auto *clearButtonStyle = new ClearButtonStyle;
    // setStyle() takes no ownership, so the field is made the parent that deletes the style.
    clearButtonStyle->setParent(widgets.filterEdit);
    widgets.filterEdit->setStyle(clearButtonStyle);
    widgets.filterEdit->setClearButtonEnabled(true);
    widgets.tree->setItemDelegate(new PendingMarkDelegate(widgets.tree));
    widgets.tree->setUniformRowHeights(true);
    // The right-click menu's commands reach what the Select menu's reach.
    new TreeContextMenu(
        widgets.tree, packages, [this](const QTreeWidgetItem *item) { return isInReach(item); },
        this);

    connect(widgets.filterEdit, &QLineEdit::textChanged, this, &PackageBrowser::applyFilter);
    // Both signals' arguments are dropped; applyFilter() reads the two widgets itself.
    connect(widgets.installedOnly, &QAction::toggled, this, &PackageBrowser::applyFilter);

    // An interval of 0 fires once control is back in the event loop, so a hundred boxes changed in
    // one go update the summary once.
    pendingShown.setSingleShot(true);
    pendingShown.setInterval(0);
    connect(&pendingShown, &QTimer::timeout, this, [this] {
        summary->setPending(tally.removals(), tally.installations(), tally.updates());
    });
    connect(widgets.tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
        tally.update(item);
        showPendingLater();
    });
}

void PackageBrowser::treeRebuilt()
{
    tally.reset(packages.size());
    showPendingLater();
    summary->setUpdatesAvailable(int(std::count_if(
        packages.cbegin(), packages.cend(), [](const PackageInfo &p) { return p.isUpdatable(); })));
    treeFilter.treeRebuilt();
    // The filter outlives the rebuild, but the new items have not been through it yet.
    if (filter.isActive())
        applyFilter();
    else
        summary->setShown(packages.size(), packages.size(), false);
}

bool PackageBrowser::isInReach(const QTreeWidgetItem *item) const
{
    return !filter.isActive() || TreeFilter::isShown(item);
}

void PackageBrowser::applyFilter()
{
    filter = PackageFilter(widgets.filterEdit->text(), widgets.installedOnly->isChecked());
    const TreeFilter::Counts counts = treeFilter.apply(filter);
    summary->setShown(counts.shown, counts.total, filter.isActive());
}

void PackageBrowser::showPendingLater()
{
    if (!pendingShown.isActive())
        pendingShown.start();
}
