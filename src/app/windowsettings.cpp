#include "app/windowsettings.h"

#include "app/windowplacement.h"

#include <QEvent>
#include <QFileInfo>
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

// Where QSettings keeps tamberly's INI file, learnt without reading any file: the path of a
// format of tamberly's own, of which there is no file, is the INI format's.
QString storeFile()
{
    const auto readNothing = [](QIODevice &, QSettings::SettingsMap &) { return true; };
    const auto writeNothing = [](QIODevice &, const QSettings::SettingsMap &) { return false; };
    static const QSettings::Format placeOnly
        = QSettings::registerFormat(QStringLiteral("tamberly-place"), readNothing, writeNothing);
    const QSettings place(placeOnly, QSettings::UserScope, QStringLiteral("tamberly"),
                          QStringLiteral("tamberly"));
    const QFileInfo file(place.fileName());
    return file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral(".ini");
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
    // QSettings reads its file as it is made, and a FIFO or a device in the file's place would
    // hold the start, or never end it. Only a regular file is read and written, or made where
    // there is none; anything else is left alone, and nothing is remembered.
    const QString file = storeFile();
    const QFileInfo found(file);
    if (found.exists() && !found.isFile())
        return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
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
    // A width beyond the window's, as a hand-edited file may hold, is the window's.
    const int widest = std::max(window->width(), 1);
    for (int column = 0; column < sizedColumns; ++column)
        tree->setColumnWidth(column, std::min(widths.at(column).toInt(), widest));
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
