#pragma once

#include "widgets/plaintextdelegate.h"
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QIcon>

// Draws the rows of the package tree whose check box differs from the installed state in
// bold, with a small "+" (to be installed) or "−" (to be removed) on the package's icon. The
// items' own data stay as they are. Package rows are sized for bold text throughout, so that
// a mark never cuts a name short. Its tool tips are plain text.
class PendingMarkDelegate : public PlainTextDelegate
{
public:
    explicit PendingMarkDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QIcon markedIcon(const QIcon &icon, int change) const;
    // The option's font made bold, and its metrics. Kept, because a font made afresh looks
    // up its font engine again, and every row asks.
    void makeBold(QStyleOptionViewItem *option) const;

    // By the plain icon's cache key and the kind of change.
    mutable QHash<QPair<qint64, int>, QIcon> markedIcons;
    mutable QFont plainFont;
    mutable QFont boldFont;
    mutable QFontMetrics boldMetrics{QFont()};
};
