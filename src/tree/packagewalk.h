#pragma once

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// The pre-order walk that hands every package item below parent, or of the whole tree when
// parent is null, to callback.
void forEachPackageItem(QTreeWidget *tree, QTreeWidgetItem *parent,
                        const std::function<void(QTreeWidgetItem *)> &callback);
