// A static Qt links plug-ins in but registers none: the tests need the platform they run
// on, offscreen here as everywhere, and the native one for the program's own code paths.
#include <QtPlugin>

Q_IMPORT_PLUGIN(QOffscreenIntegrationPlugin)
Q_IMPORT_PLUGIN(QWindowsIntegrationPlugin)
