#pragma once

#include "listing/listingreader.h"

// The table of the command-line tools that wrap `android` (version 23 and later): under each
// heading, rows that hold a '/' separated path, a version and an optional description in
// columns aligned by blanks. A row that does not fit is not read.
class AlignedTableReader final : public ListingReader
{
public:
    bool recognises(ByteSpan output) const override;
    ListingRead read(ByteSpan output) const override;
};
