#pragma once

#include "tool/tooloptions.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// Why a tool run failed, read from what it printed: the causes users meet most, each
// recognised by the tool's own words and explained in a short plain sentence.
class FailureReason
{
    Q_DECLARE_TR_FUNCTIONS(FailureReason)

public:
    enum Cause {
        Unknown,
        JavaMissing,
        JavaHomeInvalid,
        JavaTooNewForOldTools,
        JavaTooOld,
        ProxyRefused,
        NoNetwork,
        UnknownOption, // one of the tool options, which this tool does not know
    };

    // The first known cause in the output, standard error searched before standard output.
    // options: those the run was given, which the sentence names where they are the cause's.
    static FailureReason diagnose(const QByteArray &standardOutput, const QByteArray &standardError,
                                  const ToolOptions &options = ToolOptions());

    Cause cause() const { return found; }
    bool isKnown() const { return found != Unknown; }
    // One or two sentences for the user; empty for an unknown cause.
    QString text() const { return sentence; }

private:
    static FailureReason diagnose(const QString &output, const ToolOptions &options);

    Cause found = Unknown;
    QString sentence;
};
