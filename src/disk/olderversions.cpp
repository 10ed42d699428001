/*
 * Picks the older installed versions in two passes over the packages: the first finds the newest
 * valid revision of each family, the second compares every candidate with it. Both rely on
 * familyOf() to tell which paths compete with each other.
 */
#include "disk/olderversions.h"

#include "listing/revision.h"

QString OlderVersions::familyOf(const QString &path)
{
    // Exactly one semicolon with text on both sides is accepted: "ndk;26.3.11579264" splits at 3,
    // while "ndk", "ndk;" and "a;b;c" give an empty family.
    const int separator = path.indexOf(QLatin1Char(';'));
    if (separator <= 0 || separator == path.size() - 1
        || path.indexOf(QLatin1Char(';'), separator + 1) >= 0)
        return QString();
    const QString family = path.left(separator);
    const QString version = path.mid(separator + 1);
    if (family == QLatin1String("cmdline-tools"))
        return version == QLatin1String("latest") ? QString() : family;
    if (family == QLatin1String("ndk") || family == QLatin1String("build-tools")
        || family == QLatin1String("cmake"))
        return family;
    return QString();
}

OlderVersions::Choice OlderVersions::of(const PackageList &packages,
                                        const QHash<QString, QString> &spare)
{
    QHash<QString, Revision> newest;
    // Kept at the packages' own indices, so that the second pass need not parse again.
    QVector<Revision> revisions(packages.size());
    for (int i = 0; i < packages.size(); ++i) {
        const PackageInfo &package = packages.at(i);
        const QString family = familyOf(package.path);
        if (!package.installed || family.isEmpty())
            continue;
        revisions[i] = Revision::fromString(package.version);
        if (revisions.at(i).isValid()
            && (!newest.contains(family) || newest.value(family) < revisions.at(i)))
            newest.insert(family, revisions.at(i));
    }
    Choice choice;
    for (int i = 0; i < packages.size(); ++i) {
        const PackageInfo &package = packages.at(i);
        const QString family = familyOf(package.path);
        // The comparison is strict, so packages that share the newest revision all stay. With 25,
        // 26 and 27 installed, 25 and 26 go on to the spare check.
        if (!package.installed || !revisions.at(i).isValid()
            || !(revisions.at(i) < newest.value(family)))
            continue;
        const auto reason = spare.constFind(package.path);
        if (reason != spare.cend())
            choice.spared.append({i, reason.value()});
        else
            choice.marked.append(i);
    }
    return choice;
}
