#pragma once

#include <QStyledItemDelegate>

// Shows an item's tool tip as plain text: a view would render a tool tip that looks like
// markup as such, and a package path may hold any characters. Controls that reorder text
// show in the item's own text and its tool tip instead of acting.
class PlainTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};
