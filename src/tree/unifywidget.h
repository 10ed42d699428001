/*
 * Lets code written against Unify work on a tree's top level; the widget must outlive this object.
 */
#pragma once

#include "tree/unify.h"

class QTreeWidget;

class UnifyWidget final : public Unify
{
public:
    explicit UnifyWidget(QTreeWidget *widget);

    int childCount() const override;
    QTreeWidgetItem *child(int index) const override;
    void addChild(QTreeWidgetItem *child) override;

private:
    QTreeWidget *const widget;
};
