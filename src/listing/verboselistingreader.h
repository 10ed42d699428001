#pragma once

#include "listing/listingreader.h"

// The verbose listing (`sdkmanager --list --verbose`): a block per package, its path on a line
// of its own, then "    Description:", "    Version:" and, for an installed package,
// "    Installed Location:"; and an "Available Updates:" section of entries that name the
// installed and the available version of a path.
class VerboseListingReader final : public ListingReader
{
public:
    // A listing with at least one block; only a listing without any is looked at in full.
    bool recognises(ByteSpan output) const override;
    ListingRead read(ByteSpan output) const override;
};
