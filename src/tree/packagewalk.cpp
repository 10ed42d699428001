#include "tree/packagewalk.h"

#include "tree/packageitem.h"
#include "tree/unifyitem.h"
#include "tree/unifywidget.h"

#include <memory>
#include <vector>

void forEachPackageItem(QTreeWidget *tree, QTreeWidgetItem *parent,
                        const std::function<void(QTreeWidgetItem *)> &callback)
{
    // One adaptor and position per level on the way down, kept here rather than on the call
    // stack: a listing's paths can nest deeper than the stack would take.
    struct Level
    {
        std::unique_ptr<Unify> node;
        int next;
    };
    std::vector<Level> levels;
    if (parent)
        levels.push_back({std::make_unique<UnifyItem>(parent), 0});
    else
        levels.push_back({std::make_unique<UnifyWidget>(tree), 0});

    while (!levels.empty()) {
        Level &level = levels.back();
        if (level.next >= level.node->childCount()) {
            levels.pop_back();
            continue;
        }
        QTreeWidgetItem *item = level.node->child(level.next++);
        if (PackageItem::isPackage(item))
            callback(item);
        if (item->childCount() > 0)
            levels.push_back({std::make_unique<UnifyItem>(item), 0});
    }
}
