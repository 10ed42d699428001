#include "catalogue/packagelisting.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace {

// One line of the output. A carriage return right before the line feed is part of the
// line end, so Windows output yields the same texts as Unix output.
struct Line
{
    const char *begin = nullptr;
    const char *end = nullptr; // past the text, before any CR LF
    const char *next = nullptr; // start of the following line
    bool terminated = false; // ended by a line feed rather than by the end of the output

    bool startsWith(const char *prefix, size_t length) const
    {
        return size_t(end - begin) >= length && std::memcmp(begin, prefix, length) == 0;
    }
};

class LineReader
{
public:
    LineReader(const char *begin, const char *end)
        : position(begin)
        , limit(end)
    {
    }

    bool atEnd() const { return position >= limit; }

    Line lineAt(const char *start) const
    {
        Line line;
        line.begin = start;
        const auto *feed = static_cast<const char *>(std::memchr(start, '\n', size_t(limit - start)));
        if (feed) {
            line.terminated = true;
            line.next = feed + 1;
            line.end = (feed > start && feed[-1] == '\r') ? feed - 1 : feed;
        } else {
            line.next = limit;
            line.end = limit;
        }
        return line;
    }

    Line current() const { return lineAt(position); }
    Line following(const Line &line) const { return lineAt(line.next); }
    bool hasFollowing(const Line &line) const { return line.terminated && line.next < limit; }
    void moveTo(const char *start) { position = start; }

private:
    const char *position;
    const char *const limit;
};

constexpr char descriptionLabel[] = "    Description:";
constexpr char versionLabel[] = "    Version:";
constexpr char installedLabel[] = "    Installed Location";

bool isPathLine(const Line &line)
{
    return line.end > line.begin && !std::memchr(line.begin, ' ', size_t(line.end - line.begin));
}

// The value after a label: the label's whitespace run is skipped, but never past its line.
QString valueAfter(const Line &line, size_t labelLength)
{
    const char *value = line.begin + labelLength;
    while (value < line.end
           && (*value == ' ' || *value == '\t' || *value == '\r' || *value == '\v' || *value == '\f'))
        ++value;
    return QString::fromUtf8(value, int(line.end - value));
}

struct Block
{
    QString path;
    QString description;
    QString version;
    bool installed = false;
};

// Recognises the block whose path line is pathLine, if any.
bool readBlock(const LineReader &reader, const Line &pathLine, Block *block, const char **resume)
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

    block->path = QString::fromUtf8(pathLine.begin, int(pathLine.end - pathLine.begin));
    block->description = valueAfter(description, sizeof descriptionLabel - 1);
    block->version = valueAfter(version, sizeof versionLabel - 1);
    block->installed = reader.hasFollowing(version)
        && reader.following(version).startsWith(installedLabel, sizeof installedLabel - 1);
    // The line after the Version line may start the next block.
    *resume = version.next;
    return true;
}

} // namespace

PackageList parsePackageListing(const QByteArray &output)
{
    const char *begin = output.constData();
    const auto *nul = static_cast<const char *>(std::memchr(begin, '\0', size_t(output.size())));
    const char *end = nul ? nul : begin + output.size();

    PackageList packages;
    // (path, version) -> position in packages; a line feed cannot occur in either text.
    QHash<QString, int> positions;
    LineReader reader(begin, end);
    Block block;
    while (!reader.atEnd()) {
        const Line line = reader.current();
        const char *resume = nullptr;
        if (!readBlock(reader, line, &block, &resume)) {
            reader.moveTo(line.next);
            continue;
        }
        reader.moveTo(resume);
        const QString key = block.path + QLatin1Char('\n') + block.version;
        const auto seen = positions.constFind(key);
        if (seen == positions.constEnd()) {
            positions.insert(key, packages.size());
            packages.append(
                PackageInfo{block.path, block.description, block.version, block.installed});
        } else if (block.installed) {
            // The first description wins; installed never returns to false.
            packages[*seen].installed = true;
        }
    }

    std::sort(packages.begin(), packages.end(), [](const PackageInfo &a, const PackageInfo &b) {
        const int byPath = QString::compare(a.path, b.path, Qt::CaseSensitive);
        return byPath != 0 ? byPath < 0 : QString::compare(a.version, b.version) < 0;
    });
    return packages;
}
