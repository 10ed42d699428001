#pragma once

#include <QMargins>
#include <QRect>
#include <QVector>

// Where the main window goes, worked out from the screens' available areas alone. The
// rectangles are the window's own, without its frame; frame is what the window system puts
// around it (title bar, borders), and the window, frame included, is kept on the screen.
class WindowPlacement
{
public:
    // The first start: about 60 % of the screen each way, at least minimum (the form's
    // size), never more than the screen, centred on it.
    static QRect initial(const QRect &screen, const QSize &minimum, const QMargins &frame = {});
    // A stored geometry brought onto the screens there are now (screens.first() is the
    // primary one): kept where it lies wholly on one; otherwise shrunk to fit the screen it
    // overlaps most and moved into it, or, overlapping none, centred on the primary one.
    // Empty when there is no screen or nothing stored.
    static QRect fitted(const QRect &stored, const QVector<QRect> &screens,
                        const QMargins &frame = {});
};
