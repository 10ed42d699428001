/*
 * Drives the wizard's own buttons and tells the page reached by its object name.
 */
#include "wizardsteps.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QWizard>
#include <QtTest>

bool goToProgressPage(QWizard *wizard, int timeout)
{
    auto *confirm = wizard->findChild<QCheckBox *>(QStringLiteral("acceptCheck"));
    if (!confirm)
        return false;
    confirm->setChecked(true);
    wizard->button(QWizard::NextButton)->click();
    // Without a licence page this step is skipped. A failed wait needs no handling here, since the
    // comparison below then gives false.
    if (wizard->currentPage() == wizard->findChild<QWizardPage *>(QStringLiteral("licensePage")))
        leaveLicencePage(wizard, timeout);
    return wizard->currentPage()
        == wizard->findChild<QWizardPage *>(QStringLiteral("progressPage"));
}

bool leaveLicencePage(QWizard *wizard, int timeout)
{
    QAbstractButton *next = wizard->button(QWizard::NextButton);
    // qWaitFor() keeps the event loop running, so the page can go on working meanwhile.
    if (!QTest::qWaitFor([next] { return next->isEnabled(); }, timeout))
        return false;
    next->click();
    return true;
}
