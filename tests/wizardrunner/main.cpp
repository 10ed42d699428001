// The Apply Changes wizard on its own, installing one package of the given SDK, taken to
// the progress page as the user does, with the program's handling of SIGTERM, SIGINT and
// SIGHUP: a tamberly in the middle of an installation, for the tests that end it.
#include "app/shutdownsignals.h"
#include "changes/applychangeswizard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    PackageInfo package;
    package.path = arguments.at(2);
    ApplyChangesWizard wizard(arguments.at(1), {}, {package});
    const ShutdownSignals shutdownSignals(&wizard);
    wizard.show();
    wizard.findChild<QCheckBox *>(QStringLiteral("acceptCheck"))->click();
    wizard.button(QWizard::NextButton)->click();
    // The licence page lets the user on once the tool has told its licences.
    QTimer licences;
    QObject::connect(&licences, &QTimer::timeout, &wizard, [&wizard, &licences] {
        if (wizard.currentPage()->objectName() != QLatin1String("licensePage")) {
            licences.stop();
            return;
        }
        if (wizard.button(QWizard::NextButton)->isEnabled())
            wizard.button(QWizard::NextButton)->click();
    });
    licences.start(20);
    return app.exec();
}
