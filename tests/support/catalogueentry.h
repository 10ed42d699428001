#pragma once

#include "listing/packageinfo.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A package as the stand-in's catalogue holds it, on the stable channel and not obsolete.
struct CatalogueEntry
{
    QString path;
    QString version;
    QString description;
    bool installed;
};

// The record the listing parser makes of the entry.
PackageInfo packageOf(const CatalogueEntry &entry);

// The stand-in's catalogue text for the entries (see FakeSdk::setCatalogue).
QString catalogueOf(const QList<CatalogueEntry> &entries);

// A verbose listing of the entries as the tool prints it, for MainWindow::finishScan.
QByteArray listingOf(const QList<CatalogueEntry> &entries);
