/*
 * Passes an item's display text and tool tip through PlainText before they are shown.
 */
#include "widgets/plaintextdelegate.h"

#include "widgets/plaintext.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

QString PlainTextDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    return PlainText::withVisibleControls(QStyledItemDelegate::displayText(value, locale));
}

bool PlainTextDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                  const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!event || !view || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::ToolTipRole).toString();
    // An invalid index has no data, so it ends here too.
    if (text.isEmpty())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // visualRect is in viewport coordinates, hence the viewport as widget; the tip hides once the
    // mouse leaves that rectangle.
    QToolTip::showText(event->globalPos(), PlainText::toolTip(text), view->viewport(),
                       view->visualRect(index));
    return true;
}
