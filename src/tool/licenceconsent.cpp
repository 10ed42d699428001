#include "tool/licenceconsent.h"

LicenceConsent::LicenceConsent(const QStringList &accepted, bool othersAccepted)
    : acceptedLicences(accepted)
    , others(othersAccepted)
{ }

LicenceConsent::LicenceConsent(const QStringList &accepted, const QStringList &declined,
                               bool othersAccepted)
    : acceptedLicences(accepted)
    , declinedLicences(declined)
    , others(othersAccepted)
{ }

bool LicenceConsent::allowsDuringInstallation(const QString &licence) const
{
    if (!licence.isEmpty() && acceptedLicences.contains(licence))
        return true;
    return others && !declinedLicences.contains(licence);
}

bool LicenceConsent::acceptsInDialogue(const PromptScanner::Prompt &prompt) const
{
    if (!prompt.licence.isEmpty())
        return acceptedLicences.contains(prompt.licence);
    // "Review licenses that have not been accepted (y/N)? "; any other question is declined.
    return prompt.question.startsWith(QLatin1String("Review licen"));
}
