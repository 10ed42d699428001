#pragma once

#include <QStyledItemDelegate>

// Shows an item's tool tip as plain text: a view would render a tool tip that looks like
// markup as such, and a package path may hold any characters.
class PlainTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};
