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

QByteArray listingOf(const QList<CatalogueEntry> &entries)
{
    QByteArray installed = "Installed packages:\n--------------------------------------\n";
    QByteArray available = "Available Packages:\n--------------------------------------\n";
    for (const CatalogueEntry &entry : entries) {
        const QByteArray block = entry.path.toUtf8() + "\n    Description:        "
            + entry.description.toUtf8() + "\n    Version:            " + entry.version.toUtf8()
            + "\n";
        if (entry.installed)
            installed += block + "    Installed Location: /sdk/" + entry.path.toUtf8() + "\n\n";
        available += block + '\n';
    }
    return installed + available + "done\n";
}
