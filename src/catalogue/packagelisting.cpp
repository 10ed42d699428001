#include "catalogue/packagelisting.h"


#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <numeric>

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

// Text of the output, not decoded yet: most repeated blocks are merged away before that.
struct Span
{
    const char *begin = nullptr;
    int size = 0;

    QString text() const { return QString::fromUtf8(begin, size); }
    bool isAscii() const
    {
        quint64 high = 0;
        int i = 0;
        for (; i + 8 <= size; i += 8) {
            quint64 word;
            std::memcpy(&word, begin + i, sizeof word);
            high |= word;
        }
        for (; i < size; ++i)
            high |= uchar(begin[i]);
        return (high & Q_UINT64_C(0x8080808080808080)) == 0;
    }
    // For ASCII, the order of the bytes is the order of the UTF-16 code units.
    int compare(const Span &other) const
    {
        const int common = std::memcmp(begin, other.begin, size_t(std::min(size, other.size)));
        return common != 0 ? common : size - other.size;
    }
};

Span span(const char *begin, const char *end)
{
    return Span{begin, int(end - begin)};
}

// The value after a label: the label's whitespace run is skipped, but never past its line.
Span valueAfter(const Line &line, size_t labelLength)
{
    const char *value = line.begin + labelLength;
    while (value < line.end
           && (*value == ' ' || *value == '\t' || *value == '\r' || *value == '\v' || *value == '\f'))
        ++value;
    return span(value, line.end);
}

struct Block
{
    Span path;
    Span description;
    Span version;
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

    block->path = span(pathLine.begin, pathLine.end);
    block->description = valueAfter(description, sizeof descriptionLabel - 1);
    block->version = valueAfter(version, sizeof versionLabel - 1);
    block->installed = reader.hasFollowing(version)
        && reader.following(version).startsWith(installedLabel, sizeof installedLabel - 1);
    // The line after the Version line may start the next block.
    *resume = version.next;
    return true;
}

QVector<Block> readBlocks(const char *begin, const char *end)
{
    QVector<Block> blocks;
    LineReader reader(begin, end);
    Block block;
    while (!reader.atEnd()) {
        const Line line = reader.current();
        const char *resume = nullptr;
        if (readBlock(reader, line, &block, &resume)) {
            blocks.append(block);
            reader.moveTo(resume);
        } else {
            reader.moveTo(line.next);
        }
    }
    return blocks;
}

// One record per (path, version), ordered by path and then version, from packages in the
// order they were listed: the first description wins, and installed never returns to false.
PackageList merged(PackageList listed)
{
    std::stable_sort(listed.begin(), listed.end(), [](const PackageInfo &a, const PackageInfo &b) {
        const int byPath = QString::compare(a.path, b.path);
        return byPath != 0 ? byPath < 0 : QString::compare(a.version, b.version) < 0;
    });
    PackageList packages;
    for (PackageInfo &package : listed) {
        if (!packages.isEmpty() && packages.constLast().path == package.path
            && packages.constLast().version == package.version)
            packages.last().installed = packages.constLast().installed || package.installed;
        else
            packages.append(std::move(package));
    }
    return packages;
}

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

// The same for blocks whose paths and versions are ASCII, the rule for real listings:
// sorted and merged on the bytes, and only the records that remain are decoded.
PackageList mergedAscii(const QVector<Block> &blocks)
{
    QVector<int> order(blocks.size());
    std::iota(order.begin(), order.end(), 0);
    sortByRuns(&order, [&blocks](int a, int b) {
        const int byPath = blocks.at(a).path.compare(blocks.at(b).path);
        if (byPath != 0)
            return byPath < 0;
        const int byVersion = blocks.at(a).version.compare(blocks.at(b).version);
        return byVersion != 0 ? byVersion < 0 : a < b;
    });
    PackageList packages;
    packages.reserve(blocks.size());
    for (int i = 0; i < order.size();) {
        const Block &first = blocks.at(order.at(i));
        bool installed = false;
        int next = i;
        for (; next < order.size(); ++next) {
            const Block &repeat = blocks.at(order.at(next));
            if (repeat.path.compare(first.path) != 0 || repeat.version.compare(first.version) != 0)
                break;
            installed = installed || repeat.installed;
        }
        packages.append(
            PackageInfo{first.path.text(), first.description.text(), first.version.text(), installed});
        i = next;
    }
    return packages;
}

PackageList decoded(const QVector<Block> &blocks)
{
    PackageList listed;
    listed.reserve(blocks.size());
    for (const Block &block : blocks)
        listed.append(PackageInfo{block.path.text(), block.description.text(),
                                  block.version.text(), block.installed});
    return listed;
}

// The table of the command-line tools that wrap `android` (version 23 and later): under
// headings such as "Installed packages:", rows indented by two spaces hold a '/' separated
// path, a version and an optional description, in columns aligned by blanks.
namespace table {

struct Row
{
    QByteArray text; // without the indent and the line end
    bool installed = false;
};

bool isHeading(const Line &line)
{
    static const char suffix[] = " packages:";
    const size_t length = size_t(line.end - line.begin);
    return length > sizeof suffix - 1 && *line.begin != ' '
        && std::memcmp(line.end - (sizeof suffix - 1), suffix, sizeof suffix - 1) == 0;
}

bool isRow(const Line &line)
{
    return line.end - line.begin > 2 && line.begin[0] == ' ' && line.begin[1] == ' '
        && line.begin[2] != ' ' && line.begin[2] != '\t';
}

int pathEnd(const QByteArray &row)
{
    const int blank = row.indexOf(' ');
    return blank < 0 ? row.size() : blank;
}

int nextWord(const QByteArray &row, int from)
{
    while (from < row.size() && row.at(from) == ' ')
        ++from;
    return from;
}

// Length of the run of blanks that ends right before position.
int blanksBefore(const QByteArray &row, int position)
{
    int run = 0;
    while (position - run > 0 && row.at(position - run - 1) == ' ')
        ++run;
    return run;
}

// The description column of a section: of the positions where a word starts after the
// version in every row that has more than one word there, the one with the widest gap in
// front of it. Versions may hold a blank ("22.1.7171670 (+13)"), descriptions runs of them.
int descriptionColumn(const QVector<Row> &rows)
{
    QVector<int> candidates;
    bool first = true;
    for (const Row &row : rows) {
        const QByteArray &text = row.text;
        const int version = nextWord(text, pathEnd(text));
        QVector<int> starts;
        for (int i = version + 1; i < text.size(); ++i)
            if (text.at(i) != ' ' && text.at(i - 1) == ' ')
                starts.append(i);
        if (starts.isEmpty())
            continue; // no description, or a version alone
        if (first) {
            candidates = starts;
            first = false;
        } else {
            QVector<int> common;
            std::set_intersection(candidates.cbegin(), candidates.cend(), starts.cbegin(),
                                  starts.cend(), std::back_inserter(common));
            candidates = common;
        }
    }
    int best = -1;
    int widest = 0;
    for (int candidate : qAsConst(candidates)) {
        int narrowest = INT_MAX;
        for (const Row &row : rows)
            if (candidate < row.text.size() && row.text.at(candidate) != ' ')
                narrowest = std::min(narrowest, blanksBefore(row.text, candidate));
        if (narrowest != INT_MAX && narrowest > widest) {
            widest = narrowest;
            best = candidate;
        }
    }
    return best;
}

QString trimmedEnd(const QByteArray &text)
{
    int length = text.size();
    while (length > 0 && (text.at(length - 1) == ' ' || text.at(length - 1) == '\t'))
        --length;
    return QString::fromUtf8(text.constData(), length);
}

void readSection(const QVector<Row> &rows, PackageList *listed)
{
    const int sectionColumn = descriptionColumn(rows);
    for (const Row &row : rows) {
        const QByteArray &text = row.text;
        // Rows that share no column are read one by one.
        const int column = sectionColumn >= 0 ? sectionColumn : descriptionColumn({row});
        const int path = pathEnd(text);
        const int version = nextWord(text, path);
        const bool described = column > version && column < text.size() && text.at(column) != ' '
            && text.at(column - 1) == ' ';
        PackageInfo package;
        package.path = QString::fromUtf8(text.left(path)).replace(QLatin1Char('/'), QLatin1Char(';'));
        package.version = trimmedEnd(described ? text.mid(version, column - version) : text.mid(version));
        if (described)
            package.description = trimmedEnd(text.mid(column));
        package.installed = row.installed;
        if (!package.version.isEmpty())
            listed->append(package);
    }
}

PackageList read(const char *begin, const char *end)
{
    PackageList listed;
    LineReader reader(begin, end);
    QVector<Row> rows;
    bool inSection = false;
    bool installed = false;
    while (!reader.atEnd()) {
        const Line line = reader.current();
        reader.moveTo(line.next);
        if (isHeading(line)) {
            readSection(rows, &listed);
            rows.clear();
            inSection = true;
            installed = line.startsWith("Installed ", 10);
        } else if (inSection && isRow(line)) {
            rows.append(Row{QByteArray(line.begin + 2, int(line.end - line.begin - 2)), installed});
        }
    }
    readSection(rows, &listed);
    return listed;
}

} // namespace table

} // namespace

PackageList parsePackageListing(const QByteArray &output)
{
    const char *begin = output.constData();
    const auto *nul = static_cast<const char *>(std::memchr(begin, '\0', size_t(output.size())));
    const char *end = nul ? nul : begin + output.size();

    const QVector<Block> blocks = readBlocks(begin, end);
    if (blocks.isEmpty())
        return merged(table::read(begin, end));
    const bool ascii = std::all_of(blocks.cbegin(), blocks.cend(), [](const Block &block) {
        return block.path.isAscii() && block.version.isAscii();
    });
    return ascii ? mergedAscii(blocks) : merged(decoded(blocks));
}
