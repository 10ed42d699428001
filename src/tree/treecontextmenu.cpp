/*
 * Builds a menu for the clicked row and runs it until it closes. A package row offers its path; a
 * group row offers three commands that all go through setGroup(), which walks the packages below
 * the group and writes their check states. They differ only in the function that picks a state for
 * a package's record.
 */
#include "tree/treecontextmenu.h"

#include "tree/packageitem.h"
#include "tree/packageroles.h"
#include "tree/packagewalk.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTreeWidget>

TreeContextMenu::TreeContextMenu(QTreeWidget *tree, const PackageList &packages, Reach inReach,
                                 QObject *parent)
    : QObject(parent)
    , tree(tree)
    , packages(packages)
    , inReach(std::move(inReach))
{
    setObjectName(QStringLiteral("treeContextMenu"));
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree, &QWidget::customContextMenuRequested, this, &TreeContextMenu::open);
}

std::unique_ptr<QMenu> TreeContextMenu::menuFor(QTreeWidgetItem *item) const
{
    if (!item)
        return nullptr;
    auto menu = std::make_unique<QMenu>(tree);
    // The object names let an action be found whatever language its text is in.
    const auto add = [&menu](const char *name, const QString &text) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    if (PackageItem::isPackage(item)) {
        const QString path = item->data(0, PackagePathRole).toString();
        // The path is captured by value, so this action does not need the item any more.
        connect(add("actionCopy_path", tr("Copy package path")), &QAction::triggered, menu.get(),
                [path] { QApplication::clipboard()->setText(path); });
        return menu;
    }
    connect(add("actionTick_group", tr("Tick all in this group")), &QAction::triggered, menu.get(),
            [this, item] { setGroup(item, [](const PackageInfo &) { return Qt::Checked; }); });
    connect(add("actionUntick_group", tr("Untick all in this group")), &QAction::triggered,
            menu.get(),
            [this, item] { setGroup(item, [](const PackageInfo &) { return Qt::Unchecked; }); });
    connect(add("actionNo_changes_group", tr("No changes in this group")), &QAction::triggered,
            menu.get(), [this, item] { setGroup(item, &PackageItem::noChangeState); });
    // The actions hold the item: the menu must not outlive the tree it was opened on.
    connect(tree->model(), &QAbstractItemModel::modelAboutToBeReset, menu.get(), &QMenu::close);
    // Closing ends the exec() in open(), which then destroys the menu and its actions.
    connect(tree->model(), &QAbstractItemModel::rowsAboutToBeRemoved, menu.get(), &QMenu::close);
    return menu;
}

void TreeContextMenu::open(const QPoint &position)
{
    // exec() returns only once the menu has closed, so owning the menu here keeps it alive just
    // long enough. Both itemAt() and the requested position use the viewport's coordinates.
    const std::unique_ptr<QMenu> menu = menuFor(tree->itemAt(position));
    if (menu)
        menu->exec(tree->viewport()->mapToGlobal(position));
}

void TreeContextMenu::setGroup(
    QTreeWidgetItem *group, const std::function<Qt::CheckState(const PackageInfo &)> &state) const
{
    forEachPackageItem(tree, group, [this, &state](QTreeWidgetItem *item) {
        // Packages out of reach keep their check state, even though they belong to the group.
        if (!inReach(item))
            return;
        const int index = item->data(0, PackageIndexRole).toInt();
        // The state is asked for each record, so one command can leave different states within a
        // group.
        item->setData(0, Qt::CheckStateRole, int(state(packages.at(index))));
    });
}
