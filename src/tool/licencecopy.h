#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Carries the licences accepted in one SDK to another machine: the files the tool recorded in
// <sdk>/licenses are copied into licenses/ of a chosen folder, the layout a build machine's
// SDK has. Only regular files directly in licenses/ are copied, none through a link; nothing
// is written into the SDK's own licences.
class LicenceCopy
{
    Q_DECLARE_TR_FUNCTIONS(LicenceCopy)

public:
    struct Result
    {
        // The names of the files copied, in name order.
        QStringList copied;
        // What was passed over: links, folders, files too large to be a licence.
        QStringList passedOver;
        // What the chosen licences folder held already that this SDK has no licence of, in
        // name order: a build machine given the folder would accept those too.
        QStringList others;
        QString error;
    };

    // A licence file holds a few hashes; anything larger is no licence.
    static constexpr qint64 maxLicenceSize = 64 * 1024;

    static Result copy(const QString &sdkRoot, const QString &folder);
};
