#pragma once

#include "listing/listingread.h"
#include "listing/packageinfo.h"

// Puts on each installed record that is out of date the version of its update: the one the
// listing's updates section names, or, where the listing has no such section, the newest
// later revision that it lists for the same path. packages are merged, ordered by path.
void markUpdates(PackageList *packages, const ListingRead &listing);
