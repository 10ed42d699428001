#pragma once

class QWizard;

// Goes through the change wizard as the user does: confirms the overview and presses Next,
// then Next on the licence page once the tool has listed the licences and the page allows
// it, where the change set has that page. True when the progress page was reached.
bool goToProgressPage(QWizard *wizard, int timeout = 60000);

// On the licence page: waits until Next is enabled, then presses it. False when it stayed
// disabled.
bool leaveLicencePage(QWizard *wizard, int timeout = 60000);
