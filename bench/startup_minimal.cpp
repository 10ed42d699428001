// Start-up probe: the least a Qt Widgets program does to show a window, the yardstick for
// startup_tamberly.
#include "startupprobe.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    requireNoSdk();
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    QMainWindow window;
    new FirstPaintQuit(&window);
    window.show();
    return app.exec();
}
