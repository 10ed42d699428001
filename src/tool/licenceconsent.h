#pragma once

#include "tool/promptscanner.h"

#include <QStringList>

// What the user agreed to on the licence page, and so how the tool's licence questions are
// answered: the licences the user read and accepted, and whether a licence the page did not
// show may be accepted too.
class LicenceConsent
{
public:
    // Every licence accepted, as the licence page's check box says before anything is read.
    LicenceConsent() = default;
    LicenceConsent(const QStringList &accepted, bool othersAccepted);
    // With the licences the user read and declined, which are never accepted.
    LicenceConsent(const QStringList &accepted, const QStringList &declined, bool othersAccepted);

    QStringList accepted() const { return acceptedLicences; }
    QStringList declined() const { return declinedLicences; }
    bool acceptsOthers() const { return others; }

    // A question of an installation about licence (empty when the tool named none).
    bool allowsDuringInstallation(const QString &licence) const;
    // A question of the `--licenses` dialogue: its review question is answered yes, and a
    // licence exactly when the user accepted it, so that the tool records no other.
    bool acceptsInDialogue(const PromptScanner::Prompt &prompt) const;

private:
    QStringList acceptedLicences;
    QStringList declinedLicences;
    bool others = true;
};
