// Starts one program through ToolProcess and holds it, for the tests of what becomes of the
// tool when its parent ends without ending it: killed, or (on Unix) leaving through exit()
// at the first input, as Qt does when the X connection breaks.
#include "tool/toolprocess.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return 2;
    ToolProcess tool;
    tool.start(arguments.takeFirst(), arguments);
#ifdef Q_OS_UNIX
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &input, [] { std::exit(1); });
#endif
    return app.exec();
}
