/*
 * Lets code written against Unify work on a single tree item, which must outlive this object.
 */
#pragma once

#include "tree/unify.h"

class UnifyItem final : public Unify
{
public:
    explicit UnifyItem(QTreeWidgetItem *item);

    int childCount() const override;
    QTreeWidgetItem *child(int index) const override;
    void addChild(QTreeWidgetItem *child) override;

private:
    QTreeWidgetItem *const item;
};
