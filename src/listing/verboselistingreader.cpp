#include "listing/verboselistingreader.h"

#include "listing/linereader.h"

#include <cstring>

namespace {

using Line = LineReader::Line;

constexpr char descriptionLabel[] = "    Description:";
constexpr char versionLabel[] = "    Version:";
constexpr char installedLabel[] = "    Installed Location";
constexpr char locationLabel[] = "    Installed Location:";
constexpr char installedVersionLabel[] = "    Installed Version:";
constexpr char localVersionLabel[] = "    Local Version:"; // older tools
constexpr char availableVersionLabel[] = "    Available Version:";
constexpr char remoteVersionLabel[] = "    Remote Version:"; // older tools

bool isPathLine(const Line &line)
{
    return line.end > line.begin && !std::memchr(line.begin, ' ', size_t(line.end - line.begin));
}

// Recognises the block whose path line is pathLine, if any.
bool readBlock(const LineReader &reader, const Line &pathLine, ListingRead::Record *block,
               const char **resume)
{
    if (!isPathLine(pathLine) || !reader.hasFollowing(pathLine))
        return false;
    const Line description = reader.following(pathLine);
    if (!description.startsWith(descriptionLabel, sizeof descriptionLabel - 1)
        || !reader.hasFollowing(description))
        return false;
    const Line version = reader.following(description);
    if (!version.startsWith(versionLabel, sizeof versionLabel - 1))
        return false;

    block->path = pathLine.text();
    block->description = description.valueAfter(sizeof descriptionLabel - 1);
    block->version = version.valueAfter(sizeof versionLabel - 1);
    block->installed
        = reader.hasFollowing(version)
          && reader.following(version).startsWith(installedLabel, sizeof installedLabel - 1);
    block->location = {};
    if (block->installed) {
        const Line location = reader.following(version);
        // A location that the end of the output cut off may be cut short.
        if (location.terminated && location.startsWith(locationLabel, sizeof locationLabel - 1))
            block->location = location.valueAfter(sizeof locationLabel - 1).trimmed();
    }
    // The line after the Version line may start the next block.
    *resume = version.next;
    return true;
}

bool isUpdatesHeading(const Line &line)
{
    static const char heading[] = "Available Updates:";
    return size_t(line.end - line.begin) == sizeof heading - 1
           && std::memcmp(line.begin, heading, sizeof heading - 1) == 0;
}

// The length of whichever of the two labels the line starts with, or 0.
template<size_t N, size_t M>
size_t labelLength(const Line &line, const char (&label)[N], const char (&older)[M])
{
    if (line.startsWith(label, N - 1))
        return N - 1;
    if (line.startsWith(older, M - 1))
        return M - 1;
    return 0;
}

// Recognises the entry of the updates section whose path line is pathLine, if any: the
// path, then the installed and the available version. An "(Obsolete)" line after them
// adds nothing that the update needs.
bool readUpdateEntry(const LineReader &reader, const Line &pathLine, ListingRead::Update *update,
                     const char **resume)
{
    if (!isPathLine(pathLine) || !reader.hasFollowing(pathLine))
        return false;
    const Line installed = reader.following(pathLine);
    const size_t installedLength = labelLength(installed, installedVersionLabel, localVersionLabel);
    if (installedLength == 0 || !reader.hasFollowing(installed))
        return false;
    const Line available = reader.following(installed);
    const size_t availableLength
        = labelLength(available, availableVersionLabel, remoteVersionLabel);
    // A version that the end of the output cut off may be cut short.
    if (availableLength == 0 || !available.terminated)
        return false;
    const ByteSpan installedVersion = installed.valueAfter(installedLength);
    const ByteSpan availableVersion = available.valueAfter(availableLength);
    if (installedVersion.isEmpty() || availableVersion.isEmpty())
        return false;
    *update = {pathLine.text().text(), installedVersion.text(), availableVersion.text()};
    *resume = available.next;
    return true;
}

// The entries of the updates section whose heading line starts at heading.
QVector<ListingRead::Update> readUpdateEntries(const char *heading, const char *end)
{
    QVector<ListingRead::Update> updates;
    LineReader reader(ByteSpan::of(heading, end));
    reader.take();
    ListingRead::Update update;
    while (!reader.atEnd()) {
        const Line line = reader.current();
        const char *resume = nullptr;
        if (readUpdateEntry(reader, line, &update, &resume)) {
            updates.append(update);
            reader.moveTo(resume);
        } else {
            reader.moveTo(line.next);
        }
    }
    return updates;
}

} // namespace

bool VerboseListingReader::recognises(ByteSpan output) const
{
    LineReader reader(output);
    ListingRead::Record block;
    while (!reader.atEnd()) {
        const char *resume = nullptr;
        if (readBlock(reader, reader.take(), &block, &resume))
            return true;
    }
    return false;
}

ListingRead VerboseListingReader::read(ByteSpan output) const
{
    ListingRead listing;
    LineReader reader(output);
    ListingRead::Record block;
    const char *updatesHeading = nullptr;
    while (!reader.atEnd()) {
        const Line line = reader.current();
        const char *resume = nullptr;
        if (readBlock(reader, line, &block, &resume)) {
            listing.records.append(block);
            reader.moveTo(resume);
        } else {
            if (!updatesHeading && isUpdatesHeading(line))
                updatesHeading = line.begin;
            reader.moveTo(line.next);
        }
    }
    listing.updatesListed = updatesHeading != nullptr;
    if (updatesHeading)
        listing.updates = readUpdateEntries(updatesHeading, output.end());
    return listing;
}
