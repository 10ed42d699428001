/*
 * Answers requests for help or the version, and mistakes, before a QApplication exists; otherwise
 * it opens the main window and runs the event loop.
 */
#include "app/commandline.h"
#include "app/mainwindow.h"
#include "app/shutdownsignals.h"

#include <QApplication>

#ifdef TAMBERLY_STATIC_QT
// A static Qt links its plug-ins in; they are registered here, in this order.
#include <QtPlugin>
Q_IMPORT_PLUGIN(QWindowsIntegrationPlugin)
Q_IMPORT_PLUGIN(QGifPlugin)
Q_IMPORT_PLUGIN(QICOPlugin)
Q_IMPORT_PLUGIN(QJpegPlugin)
#endif

int main(int argc, char *argv[])
{
    const CommandLine commandLine(argc, argv);
    if (commandLine.request() != CommandLine::Start)
        return commandLine.answer();
    QApplication app(argc, argv);
    MainWindow window;
    if (!commandLine.projectFolder().isEmpty())
        window.showProjectNeedsWhenListed(commandLine.projectFolder());
    // Declared after the window whose pointer it takes, so it is destroyed first.
    const ShutdownSignals shutdownSignals(&window);
    window.show();
    return app.exec();
}
