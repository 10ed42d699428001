/*
 * Forwards each call to the wrapped item, so an index is a position directly below that item.
 */
#include "tree/unifyitem.h"

#include <QTreeWidgetItem>

UnifyItem::UnifyItem(QTreeWidgetItem *item)
    : item(item)
{ }

int UnifyItem::childCount() const
{
    return item->childCount();
}

QTreeWidgetItem *UnifyItem::child(int index) const
{
    return item->child(index);
}

void UnifyItem::addChild(QTreeWidgetItem *child)
{
    item->addChild(child);
}
