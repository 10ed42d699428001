#include "app/windowplacement.h"

#include <QtGlobal>

namespace {

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

QSize frameSize(const QMargins &frame)
{
    return QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

} // namespace

QRect WindowPlacement::initial(const QRect &screen, const QSize &minimum, const QMargins &frame)
{
    const QSize size = (screen.size() * 0.6)
                           .expandedTo(minimum)
                           .boundedTo(screen.size() - frameSize(frame))
                           .expandedTo(QSize(1, 1));
    QRect placed(QPoint(), size + frameSize(frame));
    placed.moveCenter(screen.center());
    return placed.marginsRemoved(frame);
}

QRect WindowPlacement::fitted(const QRect &stored, const QVector<QRect> &screens,
                              const QMargins &frame)
{
    if (screens.isEmpty() || stored.isEmpty())
        return QRect();
    // Worked out for the window with its frame, which is what must lie on a screen.
    const QRect framed = stored.marginsAdded(frame);
    QRect screen = screens.first();
    qint64 most = 0;
    for (const QRect &candidate : screens) {
        if (candidate.contains(framed))
            return stored;
        if (overlap(candidate, framed) > most) {
            most = overlap(candidate, framed);
            screen = candidate;
        }
    }
    const QSize inside = (screen.size() - frameSize(frame)).expandedTo(QSize(1, 1));
    QRect placed(framed.topLeft(), stored.size().boundedTo(inside) + frameSize(frame));
    // A window of a screen that is gone comes up in the middle of the primary one; one
    // that overlaps a screen moves into it no further than it has to.
    if (most == 0)
        placed.moveCenter(screen.center());
    placed.moveLeft(qBound(screen.left(), placed.left(), screen.right() - placed.width() + 1));
    placed.moveTop(qBound(screen.top(), placed.top(), screen.bottom() - placed.height() + 1));
    return placed.marginsRemoved(frame);
}
