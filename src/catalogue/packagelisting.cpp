#include "catalogue/packagelisting.h"

#include "catalogue/revision.h"

#include <QList>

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

bool isUpdatesHeading(const Line &line)
{
    static const char heading[] = "Available Updates:";
    return size_t(line.end - line.begin) == sizeof heading - 1
        && std::memcmp(line.begin, heading, sizeof heading - 1) == 0;
}

// The blocks of the output, and where its updates section begins (nullptr without one).
QVector<Block> readBlocks(const char *begin, const char *end, const char **updatesHeading)
{
    QVector<Block> blocks;
    LineReader reader(begin, end);
    Block block;
    *updatesHeading = nullptr;
    while (!reader.atEnd()) {
        const Line line = reader.current();
        const char *resume = nullptr;
        if (readBlock(reader, line, &block, &resume)) {
            blocks.append(block);
            reader.moveTo(resume);
        } else {
            if (!*updatesHeading && isUpdatesHeading(line))
                *updatesHeading = line.begin;
            reader.moveTo(line.next);
        }
    }
    return blocks;
}

// One update the tool lists: the installed version of a path and the version it offers.
struct Update
{
    QString path;
    QString installedVersion;
    QString availableVersion;
};

// What the tool says of updates. A listing that has the section is taken at its word,
// even where the section was cut short; only a listing without one has its updates
// worked out from the versions it lists.
struct Updates
{
    bool listed = false;
    QVector<Update> entries;
};

constexpr char installedVersionLabel[] = "    Installed Version:";
constexpr char localVersionLabel[] = "    Local Version:"; // older tools
constexpr char availableVersionLabel[] = "    Available Version:";
constexpr char remoteVersionLabel[] = "    Remote Version:"; // older tools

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
bool readUpdateEntry(const LineReader &reader, const Line &pathLine, Update *update,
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
    const Span installedVersion = valueAfter(installed, installedLength);
    const Span availableVersion = valueAfter(available, availableLength);
    if (installedVersion.size == 0 || availableVersion.size == 0)
        return false;
    *update = Update{span(pathLine.begin, pathLine.end).text(), installedVersion.text(),
                     availableVersion.text()};
    *resume = available.next;
    return true;
}

// The entries of the updates section whose heading line starts at heading.
QVector<Update> readUpdateEntries(const char *heading, const char *end)
{
    QVector<Update> updates;
    LineReader reader(heading, end);
    reader.moveTo(reader.current().next);
    Update update;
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

// Listings as tables, read where the output holds no block: under headings such as
// "Installed packages:", rows indented by two spaces. Two layouts are known: the table of
// the command-line tools that wrap `android` (version 23 and later), whose rows hold a '/'
// separated path, a version and an optional description in columns aligned by blanks; and
// the non-verbose output of older tools, with '|' between its columns, a header row naming
// them and dashed separator rows. A row that fits neither is not read.
namespace table {

using Row = QByteArray; // without the indent and the line end

enum class Section { Installed, Available, Updates };

bool endsWithNoCase(const Line &line, const char *suffix, size_t length)
{
    return size_t(line.end - line.begin) > length
        && qstrnicmp(line.end - length, suffix, uint(length)) == 0;
}

// The section a heading line starts, if it is one; "packages" and "Packages" alike.
bool isHeading(const Line &line, Section *section)
{
    static const char packages[] = " packages:";
    static const char updates[] = " updates:";
    if (line.begin == line.end || *line.begin == ' ')
        return false;
    if (endsWithNoCase(line, packages, sizeof packages - 1)) {
        static const char installed[] = "installed ";
        *section = qstrnicmp(line.begin, installed, sizeof installed - 1) == 0
            ? Section::Installed
            : Section::Available;
        return true;
    }
    if (endsWithNoCase(line, updates, sizeof updates - 1)) {
        *section = Section::Updates;
        return true;
    }
    return false;
}

bool isRow(const Line &line)
{
    return line.end - line.begin > 2 && line.begin[0] == ' ' && line.begin[1] == ' '
        && line.begin[2] != ' ' && line.begin[2] != '\t';
}

namespace aligned {

int pathEnd(const Row &row)
{
    const int blank = row.indexOf(' ');
    return blank < 0 ? row.size() : blank;
}

int nextWord(const Row &row, int from)
{
    while (from < row.size() && row.at(from) == ' ')
        ++from;
    return from;
}

// A row of a '|' table whose header was not seen: never a package of this layout.
bool isPipeRow(const Row &row)
{
    const int path = pathEnd(row);
    const int next = nextWord(row, path);
    return row.left(path).contains('|') || (next < row.size() && row.at(next) == '|');
}

// Length of the run of blanks that ends right before position.
int blanksBefore(const Row &row, int position)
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
    for (const Row &text : rows) {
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
        for (const Row &text : rows)
            if (candidate < text.size() && text.at(candidate) != ' ')
                narrowest = std::min(narrowest, blanksBefore(text, candidate));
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

void readSection(QVector<Row> rows, bool installed, PackageList *listed)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), isPipeRow), rows.end());
    const int sectionColumn = descriptionColumn(rows);
    for (const Row &text : qAsConst(rows)) {
        // Rows that share no column are read one by one.
        const int column = sectionColumn >= 0 ? sectionColumn : descriptionColumn({text});
        const int path = pathEnd(text);
        const int version = nextWord(text, path);
        const bool described = column > version && column < text.size() && text.at(column) != ' '
            && text.at(column - 1) == ' ';
        PackageInfo package;
        package.path = QString::fromUtf8(text.left(path)).replace(QLatin1Char('/'), QLatin1Char(';'));
        package.version = trimmedEnd(described ? text.mid(version, column - version) : text.mid(version));
        if (described)
            package.description = trimmedEnd(text.mid(column));
        package.installed = installed;
        if (!package.version.isEmpty())
            listed->append(package);
    }
}

} // namespace aligned

namespace piped {

QList<QByteArray> trimmedCells(const Row &row)
{
    QList<QByteArray> cells = row.split('|');
    for (QByteArray &cell : cells)
        cell = cell.trimmed();
    return cells;
}

// A header row: its first column is "Path" (packages) or "ID" (updates).
bool isHeader(const Row &row)
{
    if (!row.contains('|'))
        return false;
    const QByteArray first = row.left(row.indexOf('|')).trimmed();
    return first == "Path" || first == "ID";
}

// The columns a header row names.
class Header
{
public:
    explicit Header(const Row &row)
        : names(trimmedCells(row))
    {
    }

    int column(const char *name) const { return names.indexOf(QByteArray(name)); }
    bool isHeaderAgain(const QList<QByteArray> &cells) const { return cells == names; }

    // The trimmed cells of row, one per column. A '|' inside a description splits it
    // into several, which are joined again; any other row of a different width is none.
    bool cellsOf(const Row &row, int wideColumn, QList<QByteArray> *cells) const
    {
        QList<QByteArray> raw = row.split('|');
        const int extra = raw.size() - names.size();
        if (extra < 0 || (extra > 0 && wideColumn < 0))
            return false;
        for (int i = 0; i < extra; ++i)
            raw[wideColumn] += '|' + raw.takeAt(wideColumn + 1);
        cells->clear();
        for (const QByteArray &cell : qAsConst(raw))
            cells->append(cell.trimmed());
        return true;
    }

private:
    QList<QByteArray> names;
};

bool isSeparator(const QList<QByteArray> &cells)
{
    return std::all_of(cells.cbegin(), cells.cend(), [](const QByteArray &cell) {
        return std::all_of(cell.cbegin(), cell.cend(), [](char c) { return c == '-'; });
    });
}

bool isPath(const QByteArray &cell)
{
    return !cell.isEmpty() && !cell.contains(' ') && !cell.contains('\t');
}

void readPackages(const QVector<Row> &rows, bool installed, PackageList *listed)
{
    const Header header(rows.first());
    const int path = header.column("Path");
    const int version = header.column("Version");
    const int description = header.column("Description");
    if (path < 0 || version < 0)
        return;
    QList<QByteArray> cells;
    for (const Row &row : rows) {
        if (!header.cellsOf(row, description, &cells) || header.isHeaderAgain(cells)
            || isSeparator(cells) || !isPath(cells.at(path)) || cells.at(version).isEmpty())
            continue;
        PackageInfo package;
        package.path = QString::fromUtf8(cells.at(path));
        package.version = QString::fromUtf8(cells.at(version));
        if (description >= 0)
            package.description = QString::fromUtf8(cells.at(description));
        package.installed = installed;
        listed->append(package);
    }
}

void readUpdates(const QVector<Row> &rows, QVector<Update> *updates)
{
    const Header header(rows.first());
    const int path = header.column("ID");
    const int installed = header.column("Installed");
    const int available = header.column("Available");
    if (path < 0 || installed < 0 || available < 0)
        return;
    QList<QByteArray> cells;
    for (const Row &row : rows) {
        if (!header.cellsOf(row, -1, &cells) || header.isHeaderAgain(cells) || isSeparator(cells)
            || !isPath(cells.at(path)) || cells.at(installed).isEmpty()
            || cells.at(available).isEmpty())
            continue;
        updates->append(Update{QString::fromUtf8(cells.at(path)),
                               QString::fromUtf8(cells.at(installed)),
                               QString::fromUtf8(cells.at(available))});
    }
}

} // namespace piped

struct Listing
{
    PackageList listed; // in the order of the output, repeats included
    Updates updates;
};

void readSection(Section section, const QVector<Row> &rows, Listing *listing)
{
    if (rows.isEmpty())
        return;
    const bool installed = section == Section::Installed;
    if (piped::isHeader(rows.first())) {
        if (section == Section::Updates)
            piped::readUpdates(rows, &listing->updates.entries);
        else
            piped::readPackages(rows, installed, &listing->listed);
    } else if (section != Section::Updates) {
        aligned::readSection(rows, installed, &listing->listed);
    }
}

Listing read(const char *begin, const char *end)
{
    Listing listing;
    LineReader reader(begin, end);
    QVector<Row> rows;
    bool inSection = false;
    Section section = Section::Available;
    while (!reader.atEnd()) {
        const Line line = reader.current();
        reader.moveTo(line.next);
        Section next;
        if (isHeading(line, &next)) {
            if (inSection)
                readSection(section, rows, &listing);
            rows.clear();
            inSection = true;
            section = next;
            listing.updates.listed = listing.updates.listed || section == Section::Updates;
        } else if (inSection && isRow(line)
                   // a version that the end of the output cut off may be cut short
                   && (section != Section::Updates || line.terminated)) {
            rows.append(Row(line.begin + 2, int(line.end - line.begin - 2)));
        }
    }
    if (inSection)
        readSection(section, rows, &listing);
    return listing;
}

} // namespace table

// The first record of path, or where it would stand: the merge leaves the records sorted
// by QString::compare of their paths.
PackageList::iterator firstOfPath(PackageList *packages, const QString &path)
{
    return std::lower_bound(packages->begin(), packages->end(), path,
                            [](const PackageInfo &package, const QString &wanted) {
                                return QString::compare(package.path, wanted) < 0;
                            });
}

// The tool's own updates, on the installed records they name. An update of a record that
// the listing does not hold changes nothing: the section never adds a record.
void markListedUpdates(PackageList *packages, const QVector<Update> &updates)
{
    for (const Update &update : updates) {
        if (update.availableVersion == update.installedVersion)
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

PackageList parsePackageListing(const QByteArray &output)
{
    const char *begin = output.constData();
    const auto *nul = static_cast<const char *>(std::memchr(begin, '\0', size_t(output.size())));
    const char *end = nul ? nul : begin + output.size();

    PackageList packages;
    Updates updates;
    const char *updatesHeading = nullptr;
    const QVector<Block> blocks = readBlocks(begin, end, &updatesHeading);
    if (blocks.isEmpty()) {
        table::Listing listing = table::read(begin, end);
        packages = merged(std::move(listing.listed));
        updates = std::move(listing.updates);
    } else {
        const bool ascii = std::all_of(blocks.cbegin(), blocks.cend(), [](const Block &block) {
            return block.path.isAscii() && block.version.isAscii();
        });
        packages = ascii ? mergedAscii(blocks) : merged(decoded(blocks));
        updates.listed = updatesHeading != nullptr;
        if (updates.listed)
            updates.entries = readUpdateEntries(updatesHeading, end);
    }
    if (updates.listed)
        markListedUpdates(&packages, updates.entries);
    else
        markInferredUpdates(&packages);
    return packages;
}
