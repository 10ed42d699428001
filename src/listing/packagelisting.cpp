/*
 * Turns raw tool output into the final package list. The first reader that recognises the text
 * reads it, its records are merged, and updates are marked on the merged list.
 */
#include "listing/packagelisting.h"

#include "listing/alignedtablereader.h"
#include "listing/listingmerge.h"
#include "listing/pipetablereader.h"
#include "listing/updatemarking.h"
#include "listing/verboselistingreader.h"

#include <cstring>

PackageList parsePackageListing(const QByteArray &output)
{
    const char *begin = output.constData();
    const auto *nul = static_cast<const char *>(std::memchr(begin, '\0', size_t(output.size())));
    const ByteSpan text = ByteSpan::of(begin, nul ? nul : begin + output.size());

    // Blocks win over tables: a verbose listing is taken as one even where rows follow.
    static const VerboseListingReader verbose;
    static const PipeTableReader pipeTable;
    static const AlignedTableReader alignedTable;
    for (const ListingReader *reader :
         std::initializer_list<const ListingReader *>{&verbose, &pipeTable, &alignedTable}) {
        if (!reader->recognises(text))
            continue;
        // Must live until the merge is done: records point into output or into this object's
        // madeTexts, and mergedRecords() decodes them into strings of their own.
        const ListingRead listing = reader->read(text);
        PackageList packages = mergedRecords(listing.records);
        markUpdates(&packages, listing);
        return packages;
    }
    return {};
}
