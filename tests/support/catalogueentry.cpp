#include "catalogueentry.h"

PackageInfo packageOf(const CatalogueEntry &entry)
{
    return PackageInfo{entry.path, entry.description, entry.version, entry.installed};
}

QString catalogueOf(const QList<CatalogueEntry> &entries)
{
    QString catalogue;
    for (const CatalogueEntry &entry : entries)
        catalogue += QStringLiteral("%1\t0\t0\t%2\t%3\t%4\n")
                         .arg(entry.installed ? 1 : 0)
                         .arg(entry.path, entry.version, entry.description);
    return catalogue;
}
