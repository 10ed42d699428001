// Start-up probe: tamberly's own window, made as src/app/main.cpp makes it, in its no-SDK
// state, ending at its first paint.
#include "app/mainwindow.h"
#include "startupprobe.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    requireNoSdk();
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    MainWindow window;
    new FirstPaintQuit(&window);
    window.show();
    return app.exec();
}
