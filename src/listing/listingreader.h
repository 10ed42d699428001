#pragma once

#include "listing/bytespan.h"
#include "listing/listingread.h"

// One of the layouts in which the tool prints its listing.
class ListingReader
{
public:
    virtual ~ListingReader() = default;

    // Whether output is in this reader's layout; cheap where it is.
    virtual bool recognises(ByteSpan output) const = 0;
    virtual ListingRead read(ByteSpan output) const = 0;

protected:
    ListingReader() = default;
    ListingReader(const ListingReader &) = default;
    ListingReader &operator=(const ListingReader &) = default;
};
