#include "app/windowsettings.h"

#include "app/windowplacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>

namespace {

const QString geometryKey = QStringLiteral("MainWindow/geometry");
const QString maximizedKey = QStringLiteral("MainWindow/maximized");
const QString columnWidthsKey = QStringLiteral("MainWindow/columnWidths");
// The columns whose widths are the user's to set; the last one fills the rest.
const int sizedColumns = 2;

// The screens' available areas, the primary one first.
QVector<QRect> availableScreens()
{
    QVector<QRect> screens;
    QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        screens << primary->availableGeometry();
    const auto all = QGuiApplication::screens();
    for (QScreen *screen : all)
        if (screen != primary)
            screens << screen->availableGeometry();
    return screens;
}

} // namespace

WindowSettings::WindowSettings(QMainWindow *window, QTreeWidget *tree)
    : QObject(window)
    , window(window)
    , tree(tree)
{
    restore();
    window->installEventFilter(this);
    tree->header()->viewport()->installEventFilter(this);
    connect(tree->header(), &QHeaderView::sectionResized, this, [this](int column) {
        if (headerPressed && column < sizedColumns)
            columnsSetByUser = true;
    });
}

void WindowSettings::fitColumns()
{
    if (columnsSetByUser)
        return;
    for (int column = 0; column < sizedColumns; ++column)
        tree->resizeColumnToContents(column);
}

std::unique_ptr<QSettings> WindowSettings::open()
{
    // The names given here rather than to the application, which sets none.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("tamberly"), QStringLiteral("tamberly"));
}

bool WindowSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window) {
        if (event->type() == QEvent::Close)
            save();
        else if (event->type() == QEvent::Show && !frameFitted && window->windowHandle())
            window->windowHandle()->installEventFilter(this);
        return false;
    }
    if (watched == window->windowHandle()) {
        if (event->type() == QEvent::Expose && window->windowHandle()->isExposed()) {
            window->windowHandle()->removeEventFilter(this);
            fitFrame();
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        headerPressed = true;
        break;
    case QEvent::MouseButtonRelease:
        headerPressed = false;
        break;
    default:
        break;
    }
    return false;
}

void WindowSettings::restore()
{
    const auto settings = open();
    const QVector<QRect> screens = availableScreens();
    QRect placed = WindowPlacement::fitted(settings->value(geometryKey).toRect(), screens);
    if (placed.isEmpty() && !screens.isEmpty())
        placed = WindowPlacement::initial(screens.first(), window->size());
    if (!placed.isEmpty())
        window->setGeometry(placed);
    if (settings->value(maximizedKey).toBool())
        window->setWindowState(window->windowState() | Qt::WindowMaximized);

    const QVariantList widths = settings->value(columnWidthsKey).toList();
    const auto valid = [](const QVariant &width) { return width.toInt() > 0; };
    if (widths.size() != sizedColumns || !std::all_of(widths.begin(), widths.end(), valid))
        return;
    for (int column = 0; column < sizedColumns; ++column)
        tree->setColumnWidth(column, widths.at(column).toInt());
    columnsSetByUser = true;
}

void WindowSettings::fitFrame()
{
    // Placed before it was shown, the window was placed without its frame, which the window
    // system makes known only now: a window that fitted only without it is fitted again.
    frameFitted = true;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QMargins frame = window->windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    const QRect placed = WindowPlacement::fitted(window->geometry(), availableScreens(), frame);
    if (!placed.isEmpty() && placed != window->geometry())
        window->setGeometry(placed);
}

void WindowSettings::save() const
{
    const auto settings = open();
    settings->setValue(geometryKey, window->normalGeometry());
    settings->setValue(maximizedKey, window->isMaximized());
    if (columnsSetByUser) {
        QVariantList widths;
        for (int column = 0; column < sizedColumns; ++column)
            widths << tree->columnWidth(column);
        settings->setValue(columnWidthsKey, widths);
    } else {
        settings->remove(columnWidthsKey);
    }
}
