/*
 * Looks names up in three tables that the setters must have filled beforehand. A name that is not
 * found gives an unknown value together with a reason to show. An entry that is found ends the
 * search, even if its value is unknown.
 */
#include "project/valuesources.h"

namespace {

ValueSources::Lookup found(const GradleValue &value, const QString &notKnown)
{
    if (value.isKnown())
        return {value, QString()};
    return {value, notKnown};
}

} // namespace

QString ValueSources::accessorOf(const QString &catalogueName)
{
    // Makes "compile-sdk_min" into "compile.sdk.min"; dots already there stay.
    QString accessor = catalogueName;
    accessor.replace(QLatin1Char('-'), QLatin1Char('.'));
    accessor.replace(QLatin1Char('_'), QLatin1Char('.'));
    return accessor;
}

ValueSources::Lookup ValueSources::catalogueVersion(const QString &accessor) const
{
    // VersionCatalog stores its keys in this same form, so both sides must keep using accessorOf()
    // to meet.
    const auto entry = catalogue.values.constFind(accessorOf(accessor));
    if (entry != catalogue.values.constEnd())
        return found(*entry, tr("the catalogue's version %1 is not a plain version").arg(accessor));
    // Comes before the message below, because nothing can be said about the entries of a file that
    // was not read.
    if (!catalogue.fileProblem.isEmpty())
        return {GradleValue(), catalogue.fileProblem};
    return {GradleValue(), tr("gradle/libs.versions.toml has no version %1").arg(accessor)};
}

ValueSources::Lookup ValueSources::gradleProperty(const QString &name) const
{
    const auto entry = properties.values.constFind(name);
    if (entry != properties.values.constEnd())
        return {*entry, QString()};
    if (!properties.fileProblem.isEmpty())
        return {GradleValue(), properties.fileProblem};
    return {GradleValue(), tr("gradle.properties does not set %1").arg(name)};
}

ValueSources::Lookup ValueSources::projectProperty(const QString &name) const
{
    const auto extra = extras.values.constFind(name);
    // An unknown extra is not passed over in favour of gradle.properties, which could give a value
    // that the root build file replaces.
    if (extra != extras.values.constEnd())
        return found(*extra, tr("the root build file sets %1 to a value that only Gradle can "
                                "work out")
                                 .arg(name));
    const auto property = properties.values.constFind(name);
    if (property != properties.values.constEnd())
        return {*property, QString()};
    return {GradleValue(),
            tr("neither the root build file's ext nor gradle.properties sets %1").arg(name)};
}
