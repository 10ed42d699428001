#pragma once

#include <QString>
#include <QStringList>

// The command lines the tool is given, one for each kind of run.
namespace ToolArguments {

QStringList listingArguments(bool includeObsolete, int channel);
// Operations carry the channel of the listing the user chose from, so that the version the
// tool installs is the one that was listed.
QStringList removalArguments(const QString &packagePath, int channel);
QStringList installationArguments(const QString &packagePath, int channel);
// The dialogue in which the tool shows each licence of the channel's packages not accepted
// yet and asks whether to accept it.
QStringList licenceArguments(int channel);

// A run's own arguments with the tool options' after them and before the channel, which
// every command line ends with; appended where there is no channel.
QStringList withOptions(const QStringList &arguments, const QStringList &options);

} // namespace ToolArguments
