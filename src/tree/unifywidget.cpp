/*
 * Presents the tree's top-level items as children, so that callers need no special case for the
 * top level.
 */
#include "tree/unifywidget.h"

#include <QTreeWidget>

UnifyWidget::UnifyWidget(QTreeWidget *widget)
    : widget(widget)
{ }

int UnifyWidget::childCount() const
{
    return widget->topLevelItemCount();
}

QTreeWidgetItem *UnifyWidget::child(int index) const
{
    return widget->topLevelItem(index);
}

void UnifyWidget::addChild(QTreeWidgetItem *child)
{
    widget->addTopLevelItem(child);
}
