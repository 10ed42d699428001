#pragma once

#include <QCoreApplication>
#include <QString>

// The package repository's release channels, numbered as the tool's --channel=N takes them.
class ReleaseChannel
{
    Q_DECLARE_TR_FUNCTIONS(ReleaseChannel)

public:
    enum Channel { Stable = 0, Beta = 1, Dev = 2, Canary = 3 };

    // "Stable", "Beta", "Dev" or "Canary"; empty for a number that is none of them.
    static QString name(int channel);
};
