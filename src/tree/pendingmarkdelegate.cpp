/*
 * Shows rows with a pending change in bold, with a coloured mark on the icon in column 0.
 * initStyleOption() swaps the font and icon in the style option, and sizeHint() measures with the
 * same bold font. The bold font and the marked icons are cached, as both methods run for many
 * cells.
 */
#include "tree/pendingmarkdelegate.h"

#include "tree/packageitem.h"
#include "tree/packageroles.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace {

int pendingChange(const QModelIndex &index)
{
    // A group's row has no such role, and toInt() then gives 0, which is NoChange.
    return index.siblingAtColumn(0).data(PendingChangeRole).toInt();
}

// The mark in the lower right corner of a pixmap of the icon: a coloured disc with a white
// plus (install), minus (remove) or arrow up (update).
void drawMark(QPixmap *pixmap, int change)
{
    // In the painter's logical units: 32 pixels at ratio 2 make a side of 16, so the disc is 11.2
    // across and starts at 4.8.
    const qreal side = pixmap->width() / pixmap->devicePixelRatio();
    const qreal diameter = side * 0.7;
    const QRectF disc(side - diameter, side - diameter, diameter, diameter);
    QPainter painter(pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, qMax(1.0, side / 16)));
    painter.setBrush(change == PendingInstallation ? QColor(0x2e, 0x7d, 0x32)
                     : change == PendingUpdate     ? QColor(0x15, 0x65, 0xc0)
                                                   : QColor(0xc6, 0x28, 0x28));
    painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));

    const qreal arm = diameter * 0.28;
    const QPointF centre = disc.center();
    painter.setPen(QPen(Qt::white, qMax(2.0, diameter / 5), Qt::SolidLine, Qt::FlatCap));
    if (change == PendingUpdate) {
        painter.drawLine(centre + QPointF(0, arm), centre - QPointF(0, arm));
        painter.drawLine(centre - QPointF(0, arm), centre + QPointF(-arm, 0));
        painter.drawLine(centre - QPointF(0, arm), centre + QPointF(arm, 0));
        return;
    }
    painter.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
    if (change == PendingInstallation)
        painter.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
}

} // namespace

PendingMarkDelegate::PendingMarkDelegate(QObject *parent)
    : PlainTextDelegate(parent)
{ }

QSize PendingMarkDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    if (!PackageItem::isPackage(index))
        return QStyledItemDelegate::sizeHint(option, index);
    // Package rows are measured in bold even without a pending change, so ticking one doesn't make
    // its text outgrow the size given.
    QStyleOptionViewItem bold = option;
    makeBold(&bold);
    return QStyledItemDelegate::sizeHint(bold, index);
}

void PendingMarkDelegate::initStyleOption(QStyleOptionViewItem *option,
                                          const QModelIndex &index) const
{
    // Has to come first: it fills in the icon and any font from the model, which the steps below
    // then alter.
    QStyledItemDelegate::initStyleOption(option, index);
    const int change = pendingChange(index);
    if (change == NoChange)
        return;
    makeBold(option);
    if (index.column() == 0 && !option->icon.isNull())
        option->icon = markedIcon(option->icon, change);
}

void PendingMarkDelegate::makeBold(QStyleOptionViewItem *option) const
{
    if (option->font.bold())
        return;
    // Only the last plain font is remembered; another one renews the bold font and its metrics
    // together, so the two always match.
    if (!boldFont.bold() || !(option->font == plainFont)) {
        plainFont = option->font;
        boldFont = option->font;
        boldFont.setBold(true);
        boldMetrics = QFontMetrics(boldFont);
    }
    option->font = boldFont;
    option->fontMetrics = boldMetrics;
}

QIcon PendingMarkDelegate::markedIcon(const QIcon &icon, int change) const
{
    // One entry per icon and kind of change, inserted empty here and filled through the reference
    // below.
    QIcon &marked = markedIcons[qMakePair(icon.cacheKey(), change)];
    if (!marked.isNull())
        return marked;
    for (const int side : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap = icon.pixmap(QSize(side, side));
        if (pixmap.isNull())
            continue;
        // The pixmap can be smaller than asked for, so the mark is scaled to its actual width
        // rather than to side.
        drawMark(&pixmap, change);
        marked.addPixmap(pixmap);
    }
    return marked;
}
