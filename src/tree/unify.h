#pragma once

class QTreeWidgetItem;

// One interface over the two kinds of node that hold tree items: the tree's top
// level and a tree item. Owns nothing; reads the wrapped node afresh on every call.
class Unify
{
public:
    virtual ~Unify() = default;
    virtual int childCount() const = 0;
    virtual QTreeWidgetItem *child(int index) const = 0;
    // The tree takes ownership of child.
    virtual void addChild(QTreeWidgetItem *child) = 0;

protected:
    Unify() = default;
    Unify(const Unify &) = default;
    Unify &operator=(const Unify &) = default;
};
