#pragma once

#include "listing/listingread.h"
#include "listing/packageinfo.h"

// One record per (path, version), ordered by path and then version, compared by UTF-16 code
// units, from the records in the order they were listed: the first description wins, and
// installed never returns to false.
PackageList mergedRecords(const QVector<ListingRead::Record> &records);
