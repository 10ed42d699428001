#include "app/windowplacement.h"

#include <algorithm>

namespace {

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

} // namespace

QRect WindowPlacement::initial(const QRect &screen, const QSize &minimum)
{
    const QSize size = (screen.size() * 0.6).expandedTo(minimum).boundedTo(screen.size());
    QRect placed(QPoint(), size);
    placed.moveCenter(screen.center());
    return placed;
}

QRect WindowPlacement::fitted(const QRect &stored, const QVector<QRect> &screens)
{
    if (screens.isEmpty() || stored.isEmpty())
        return QRect();
    QRect screen = screens.first();
    qint64 most = 0;
    for (const QRect &candidate : screens) {
        if (candidate.contains(stored))
            return stored;
        if (overlap(candidate, stored) > most) {
            most = overlap(candidate, stored);
            screen = candidate;
        }
    }
    QRect placed(stored.topLeft(), stored.size().boundedTo(screen.size()));
    // A window of a screen that is gone comes up in the middle of the primary one; one
    // that overlaps a screen moves into it no further than it has to.
    if (most == 0)
        placed.moveCenter(screen.center());
    placed.moveLeft(std::clamp(placed.left(), screen.left(), screen.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), screen.top(), screen.bottom() - placed.height() + 1));
    return placed;
}
