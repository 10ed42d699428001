#include "listing/updatemarking.h"

#include "listing/revision.h"

#include <algorithm>

namespace {

// The first record of path, or where it would stand: the merge leaves the records sorted
// by QString::compare of their paths.
PackageList::iterator firstOfPath(PackageList *packages, const QString &path)
{
    return std::lower_bound(packages->begin(), packages->end(), path,
                            [](const PackageInfo &package, const QString &wanted) {
                                return QString::compare(package.path, wanted) < 0;
                            });
}

// Whether the section's available version can be an update of the installed one: the same
// is none, and an older one is none either. Versions that are no revisions are taken at the
// tool's word.
bool isUpdate(const ListingRead::Update &update)
{
    if (update.availableVersion == update.installedVersion)
        return false;
    const Revision installed = Revision::fromString(update.installedVersion);
    const Revision available = Revision::fromString(update.availableVersion);
    return !installed.isValid() || !available.isValid() || installed < available;
}

// The tool's own updates, on the installed records they name. An update of a record that
// the listing does not hold changes nothing: the section never adds a record.
void markListedUpdates(PackageList *packages, const QVector<ListingRead::Update> &updates)
{
    for (const ListingRead::Update &update : updates) {
        if (!isUpdate(update))
            continue;
        for (auto it = firstOfPath(packages, update.path);
             it != packages->end() && it->path == update.path; ++it) {
            if (it->installed && it->version == update.installedVersion
                && it->updateVersion.isEmpty())
                it->updateVersion = update.availableVersion;
        }
    }
}

// For a listing without the tool's section: the newest installed version of a path is out
// of date when the listing offers a later revision of it, and that one is its update.
// Versions that are not revisions are never compared.
void markInferredUpdate(PackageList::iterator first, PackageList::iterator last)
{
    PackageList::iterator installed = last;
    PackageList::iterator available = last;
    Revision installedRevision;
    Revision availableRevision;
    for (auto it = first; it != last; ++it) {
        const Revision revision = Revision::fromString(it->version);
        if (!revision.isValid())
            continue;
        if (it->installed && (installed == last || installedRevision < revision)) {
            installed = it;
            installedRevision = revision;
        } else if (!it->installed && (available == last || availableRevision < revision)) {
            available = it;
            availableRevision = revision;
        }
    }
    if (installed != last && available != last && installedRevision < availableRevision)
        installed->updateVersion = available->version;
}

void markInferredUpdates(PackageList *packages)
{
    for (auto first = packages->begin(); first != packages->end();) {
        auto last = first + 1;
        while (last != packages->end() && last->path == first->path)
            ++last;
        if (last - first > 1)
            markInferredUpdate(first, last);
        first = last;
    }
}

} // namespace

void markUpdates(PackageList *packages, const ListingRead &listing)
{
    if (listing.updatesListed)
        markListedUpdates(packages, listing.updates);
    else
        markInferredUpdates(packages);
}
