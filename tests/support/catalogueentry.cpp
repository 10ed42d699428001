/*
 * Turns one list of CatalogueEntry values into three matching forms: the expected parser record,
 * the tab-separated catalogue text and the verbose listing.
 */
#include "catalogueentry.h"

#include "listingtext.h"

PackageInfo packageOf(const CatalogueEntry &entry)
{
    return PackageInfo{entry.path, entry.description, entry.version, entry.installed};
}

QString catalogueOf(const QList<CatalogueEntry> &entries)
{
    QString catalogue;
    // The three texts go in with a single arg call, so a percent sign in a path or version is not
    // taken for a place marker.
    for (const CatalogueEntry &entry : entries)
        catalogue += QStringLiteral("%1\t0\t0\t%2\t%3\t%4\n")
                         .arg(entry.installed ? 1 : 0)
                         .arg(entry.path, entry.version, entry.description);
    return catalogue;
}

QByteArray listingOf(const QList<CatalogueEntry> &entries)
{
    QByteArray installed;
    QByteArray available;
    for (const CatalogueEntry &entry : entries) {
        const QByteArray path = entry.path.toUtf8();
        const QByteArray version = entry.version.toUtf8();
        const QByteArray description = entry.description.toUtf8();
        if (entry.installed)
            installed += ListingText::block(path, description, version, "/sdk/" + path) + '\n';
        // An installed entry is added here as well, so it appears in both sections.
        available += ListingText::block(path, description, version) + '\n';
    }
    return ListingText::listing(installed, available);
}
