/*
 * Builds the text of a package listing with a chosen number of entries, the same on each call
 * because paths, versions and flags all derive from a counter. The records are sorted by path,
 * then written twice: the installed ones with a location, then all of them as available, so an
 * installed package shows in both sections.
 */
#include "syntheticlisting.h"

#include "listingtext.h"

#include <QVector>

#include <algorithm>

namespace {

const char *const groups[]
    = {"build-tools", "platforms", "sources",       "system-images", "extras",  "ndk",
       "cmake",       "add-ons",   "cmdline-tools", "skiaparser",    "patcher", "sdk-samples"};

struct Record
{
    QByteArray path;
    QByteArray version;
    bool installed;
    bool dependencies;
};

// Dependencies are left out when a location is written, so an installed package names its own only
// in its available block.
QByteArray block(const Record &record, bool withLocation)
{
    const QByteArrayList dependencies = record.dependencies && !withLocation
                                            ? QByteArrayList{"patcher;v4", "tools Revision 25.3"}
                                            : QByteArrayList();
    return ListingText::block(record.path, "Package " + record.path, record.version,
                              withLocation ? "/home/dev/Android/Sdk/" + record.path : QByteArray(),
                              dependencies)
           + "\n";
}

} // namespace

QByteArray syntheticListing(int packages)
{
    QVector<Record> records;
    records.reserve(packages);
    for (int i = 0; records.size() < packages; ++i) {
        QByteArray path = groups[i % 12];
        // Twelve groups divide evenly by three, so a group keeps one depth: i = 13 gives
        // "platforms;android-1;google_apis-0-13". The closing i keeps paths of different rounds
        // apart.
        const int components = 2 + i % 3;
        path += ";android-" + QByteArray::number(i / 12 % 40);
        if (components > 2)
            path += ";google_apis-" + QByteArray::number(i / 480);
        if (components > 3)
            path += ";x86_64-" + QByteArray::number(i);
        else
            path += "-" + QByteArray::number(i);
        records.append({path, QByteArray::number(i % 30) + ".0." + QByteArray::number(i % 7),
                        i % 5 == 0, i % 4 == 1});
        // A second, higher version under the same path: 13.0.6, then 14.0.0 for i = 13. Neither is
        // installed, since i % 5 is 3 here, and the stable sort keeps their order.
        if (i % 10 == 3 && records.size() < packages)
            records.append({path, QByteArray::number(i % 30 + 1) + ".0.0", false, false});
    }

    // The tool lists each section by path.
    std::stable_sort(records.begin(), records.end(),
                     [](const Record &a, const Record &b) { return a.path < b.path; });

    QByteArray text;
    text.reserve(packages * 160);
    text += "Info: Parsing /home/dev/Android/Sdk/build-tools/25.0.2/package.xml\n";
    text += "Installed packages:\n--------------------------------------\n";
    for (const Record &record : qAsConst(records))
        if (record.installed)
            text += block(record, true);
    text += "Available Packages:\n--------------------------------------\n";
    for (const Record &record : qAsConst(records))
        text += block(record, false);
    text += "Available Updates:\n--------------------------------------\ndone\n";
    return text;
}
