#include "catalogue/packagelisting.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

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

// Merges repeated (path, version) pairs: the first description wins, and installed never
// returns to false.
class Records
{
public:
    void add(const Block &block)
    {
        // A line feed occurs in neither text.
        const QString key = block.path + QLatin1Char('\n') + block.version;
        const auto seen = positions.constFind(key);
        if (seen == positions.constEnd()) {
            positions.insert(key, packages.size());
            packages.append(
                PackageInfo{block.path, block.description, block.version, block.installed});
        } else if (block.installed) {
            packages[*seen].installed = true;
        }
    }

    bool isEmpty() const { return packages.isEmpty(); }

    PackageList sorted()
    {
        std::sort(packages.begin(), packages.end(), [](const PackageInfo &a, const PackageInfo &b) {
            const int byPath = QString::compare(a.path, b.path);
            return byPath != 0 ? byPath < 0 : QString::compare(a.version, b.version) < 0;
        });
        return std::move(packages);
    }

private:
    PackageList packages;
    QHash<QString, int> positions;
};

void readBlocks(const char *begin, const char *end, Records *records)
{
    LineReader reader(begin, end);
    Block block;
    while (!reader.atEnd()) {
        const Line line = reader.current();
        const char *resume = nullptr;
        if (readBlock(reader, line, &block, &resume)) {
            records->add(block);
            reader.moveTo(resume);
        } else {
            reader.moveTo(line.next);
        }
    }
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

QByteArray trimmedEnd(const QByteArray &text)
{
    int length = text.size();
    while (length > 0 && (text.at(length - 1) == ' ' || text.at(length - 1) == '\t'))
        --length;
    return text.left(length);
}

void readSection(const QVector<Row> &rows, Records *records)
{
    const int sectionColumn = descriptionColumn(rows);
    Block block;
    for (const Row &row : rows) {
        const QByteArray &text = row.text;
        // Rows that share no column are read one by one.
        const int column = sectionColumn >= 0 ? sectionColumn : descriptionColumn({row});
        const int path = pathEnd(text);
        const int version = nextWord(text, path);
        const bool described = column > version && column < text.size() && text.at(column) != ' '
            && text.at(column - 1) == ' ';
        block.path = QString::fromUtf8(text.left(path)).replace(QLatin1Char('/'), QLatin1Char(';'));
        if (described) {
            block.version = QString::fromUtf8(trimmedEnd(text.mid(version, column - version)));
            block.description = QString::fromUtf8(trimmedEnd(text.mid(column)));
        } else {
            block.version = QString::fromUtf8(trimmedEnd(text.mid(version)));
            block.description.clear();
        }
        block.installed = row.installed;
        if (!block.version.isEmpty())
            records->add(block);
    }
}

void read(const char *begin, const char *end, Records *records)
{
    LineReader reader(begin, end);
    QVector<Row> rows;
    bool inSection = false;
    bool installed = false;
    while (!reader.atEnd()) {
        const Line line = reader.current();
        reader.moveTo(line.next);
        if (isHeading(line)) {
            readSection(rows, records);
            rows.clear();
            inSection = true;
            installed = line.startsWith("Installed ", 10);
        } else if (inSection && isRow(line)) {
            rows.append(Row{QByteArray(line.begin + 2, int(line.end - line.begin - 2)), installed});
        }
    }
    readSection(rows, records);
}

} // namespace table

} // namespace

PackageList parsePackageListing(const QByteArray &output)
{
    const char *begin = output.constData();
    const auto *nul = static_cast<const char *>(std::memchr(begin, '\0', size_t(output.size())));
    const char *end = nul ? nul : begin + output.size();

    Records records;
    readBlocks(begin, end, &records);
    if (records.isEmpty())
        table::read(begin, end, &records);
    return records.sorted();
}
