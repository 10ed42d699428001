/*
 * Boils a reading's needs down to distinct packages and answers whether one is among them,
 * comparing names through comparable() both times so that list and lookup agree.
 */
#include "project/projectneeds.h"

#include <QRegularExpression>

ProjectNeeds::ProjectNeeds(const QString &folder, const ProjectReading &reading)
    : projectFolder(folder)
    , lastReading(reading)
{
    for (const ProjectNeed &need : reading.needs) {
        const QString name = comparable(need.package);
        // Of android-36 followed by android-36.0, only the first spelling enters distinct.
        if (!comparablePackages.contains(name)) {
            comparablePackages.insert(name);
            distinct << need.package;
        }
    }
}

QStringList ProjectNeeds::packages() const
{
    return distinct;
}

bool ProjectNeeds::asksFor(const QString &listedPath) const
{
    return comparablePackages.contains(comparable(listedPath));
}

QString ProjectNeeds::comparable(const QString &path)
{
    // Only a minor version of exactly 0 is cut; android-36.1 keeps its name.
    static const QRegularExpression minorZero(QStringLiteral("^(platforms;android-[0-9]+)\\.0$"));
    const QRegularExpressionMatch match = minorZero.match(path);
    return match.hasMatch() ? match.captured(1) : path;
}
