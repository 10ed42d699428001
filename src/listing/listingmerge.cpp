#include "listing/listingmerge.h"

#include <algorithm>
#include <numeric>

namespace {

// A natural merge sort: the tool lists each section in order, so a listing is a few sorted
// runs, and merging them costs little more than reading them.
template<typename Less>
void sortByRuns(QVector<int> *items, Less less)
{
    QVector<int> bounds{0};
    for (int i = 1; i < items->size(); ++i)
        if (less(items->at(i), items->at(i - 1)))
            bounds.append(i);
    bounds.append(items->size());
    while (bounds.size() > 2) {
        QVector<int> merged{0};
        for (int i = 0; i + 2 < bounds.size(); i += 2) {
            std::inplace_merge(items->begin() + bounds.at(i), items->begin() + bounds.at(i + 1),
                               items->begin() + bounds.at(i + 2), less);
            merged.append(bounds.at(i + 2));
        }
        if (bounds.size() % 2 == 0) // an odd run out
            merged.append(bounds.constLast());
        bounds = merged;
    }
}

// The records in merge order, those that share one (path, version) merged; keyOf(i, field)
// gives record i's path (field 0) or version (field 1) in the form compared.
template<typename KeyOf>
PackageList merged(const QVector<ListingRead::Record> &records, KeyOf keyOf)
{
    const auto compare
        = [&keyOf](int a, int b, int field) { return keyOf(a, field).compare(keyOf(b, field)); };
    QVector<int> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    sortByRuns(&order, [&compare](int a, int b) {
        const int byPath = compare(a, b, 0);
        if (byPath != 0)
            return byPath < 0;
        const int byVersion = compare(a, b, 1);
        return byVersion != 0 ? byVersion < 0 : a < b;
    });
    PackageList packages;
    packages.reserve(records.size());
    for (int i = 0; i < order.size();) {
        const int first = order.at(i);
        bool installed = false;
        ByteSpan location;
        int next = i;
        for (; next < order.size(); ++next) {
            const int repeat = order.at(next);
            if (compare(repeat, first, 0) != 0 || compare(repeat, first, 1) != 0)
                break;
            installed = installed || records.at(repeat).installed;
            if (location.isEmpty())
                location = records.at(repeat).location;
        }
        const ListingRead::Record &record = records.at(first);
        packages.append(PackageInfo{record.path.text(), record.description.text(),
                                    record.version.text(), installed, QString(), location.text()});
        i = next;
    }
    return packages;
}

} // namespace

PackageList mergedRecords(const QVector<ListingRead::Record> &records)
{
    // Paths and versions of real listings are ASCII, whose bytes are in the order of their
    // UTF-16 code units: only the records that remain are decoded.
    const bool ascii = std::all_of(records.cbegin(), records.cend(), [](const auto &record) {
        return record.path.isAscii() && record.version.isAscii();
    });
    if (ascii) {
        return merged(records, [&records](int i, int field) -> const ByteSpan & {
            return field == 0 ? records.at(i).path : records.at(i).version;
        });
    }
    QVector<QString> keys[2];
    for (const ListingRead::Record &record : records) {
        keys[0].append(record.path.text());
        keys[1].append(record.version.text());
    }
    return merged(records,
                  [&keys](int i, int field) -> const QString & { return keys[field].at(i); });
}
