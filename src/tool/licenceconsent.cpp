#include "tool/licenceconsent.h"

LicenceConsent::LicenceConsent(const QStringList &accepted, bool othersAccepted)
    : acceptedLicences(accepted)
    , others(othersAccepted)
{
}

bool LicenceConsent::allowsDuringInstallation(const QString &licence) const
{
    return (!licence.isEmpty() && acceptedLicences.contains(licence)) || others;
}

bool LicenceConsent::acceptsInDialogue(const PromptScanner::Prompt &prompt) const
{
    if (!prompt.licence.isEmpty())
        return acceptedLicences.contains(prompt.licence);
    // "Review licenses that have not been accepted (y/N)? "; any other question is declined.
    return prompt.question.startsWith(QLatin1String("Review licen"));
}
