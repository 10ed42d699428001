#pragma once

#include "listing/bytespan.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <vector>

// What a reader takes from a listing: its records in the order listed, repeats included, and
// what the listing says of updates.
struct ListingRead
{
    struct Record
    {
        ByteSpan path;
        ByteSpan description;
        ByteSpan version;
        bool installed = false;
        // Where an installed package lies, when the listing says so; else empty.
        ByteSpan location;
    };

    // One update the tool lists: the installed version of a path and the version it offers.
    struct Update
    {
        QString path;
        QString installedVersion;
        QString availableVersion;
    };

    QVector<Record> records;
    // A listing that has an updates section is taken at its word, even where the section was
    // cut short; only a listing without one has its updates worked out from its versions.
    bool updatesListed = false;
    QVector<Update> updates;
    // Texts the reader made rather than found in the output, which records point into.
    std::vector<QByteArray> madeTexts;
};

Q_DECLARE_TYPEINFO(ListingRead::Record, Q_PRIMITIVE_TYPE);
