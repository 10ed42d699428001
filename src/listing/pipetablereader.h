#pragma once

#include "listing/listingreader.h"

#include <QByteArray>

// The non-verbose listing of the older tools: tables with '|' between their columns, a
// header row naming them ("Path | Version | Description", "ID | Installed | Available" for
// the updates) and dashed separator rows. A row of another width is not read.
class PipeTableReader final : public ListingReader
{
public:
    bool recognises(ByteSpan output) const override;
    ListingRead read(ByteSpan output) const override;

    // A header row: its first column is "Path" (packages) or "ID" (updates).
    static bool isHeader(const QByteArray &row);
};
