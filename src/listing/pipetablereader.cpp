/*
 * Reads sections whose first row is a '|' header into records and updates. Columns are found by
 * their header names, so their order in the table does not matter. Each row is split into spans,
 * brought to the width of the header and trimmed, then filtered before its cells are used. The
 * spans point into the row's bytes, so a row that yields a record is kept in the listing's
 * madeTexts.
 */
#include "listing/pipetablereader.h"

#include "listing/tablesections.h"

#include <QList>

#include <algorithm>

namespace {

using Row = TableSections::Row;
using Cells = QVector<ByteSpan>;

// The cells of row between its '|', untrimmed.
Cells split(const Row &row)
{
    Cells cells;
    const char *start = row.constData();
    const char *end = start + row.size();
    // Runs up to and including end, so that the last cell is taken as well: "a|b|" gives three
    // cells, the last one empty, and an empty row gives one empty cell.
    for (const char *at = start; at <= end; ++at) {
        if (at == end || *at == '|') {
            cells.append(ByteSpan::of(start, at));
            start = at + 1;
        }
    }
    return cells;
}

// The columns a header row names.
class Header
{
public:
    explicit Header(const Row &row)
    {
        for (const ByteSpan &cell : split(row))
            names.append(cell.trimmed());
    }

    // The index of the column with exactly this name, case included, or -1 where the header has
    // none.
    int column(const char *name) const
    {
        const ByteSpan wanted{name, int(qstrlen(name))};
        const auto found = std::find(names.cbegin(), names.cend(), wanted);
        return found == names.cend() ? -1 : int(found - names.cbegin());
    }
    bool isHeaderAgain(const Cells &cells) const { return cells == names; }

    // The trimmed cells of row, one per column. A '|' inside a description splits it
    // into several, which are joined again; any other row of a different width is none.
    bool cellsOf(const Row &row, int wideColumn, Cells *cells) const
    {
        Cells raw = split(row);
        const int extra = raw.size() - names.size();
        if (extra < 0 || (extra > 0 && wideColumn < 0))
            return false;
        // With the columns Path, Version, Description and Location, "p|1|x|y|/d" has five cells,
        // so extra is 1. The span of cell 2 is stretched to the end of cell 3, giving "x|y" with
        // its '|', and cell 3 is removed, which puts "/d" back under Location.
        if (extra > 0) {
            raw[wideColumn]
                = ByteSpan::of(raw.at(wideColumn).begin, raw.at(wideColumn + extra).end());
            raw.remove(wideColumn + 1, extra);
        }
        cells->clear();
        for (const ByteSpan &cell : qAsConst(raw))
            cells->append(cell.trimmed());
        // From here on cells is as long as names, so an index that column() found is valid in it.
        return true;
    }

private:
    Cells names;
};

// Empty cells pass too, so a row of nothing but blanks and '|' is dropped along with the dashed
// ones.
bool isSeparator(const Cells &cells)
{
    return std::all_of(cells.cbegin(), cells.cend(), [](const ByteSpan &cell) {
        return std::all_of(cell.begin, cell.end(), [](char c) { return c == '-'; });
    });
}

bool isPath(const ByteSpan &cell)
{
    return !cell.isEmpty() && !cell.contains(' ') && !cell.contains('\t');
}

// Adds a record for each usable row. Path and Version are required columns; without Description or
// Location those fields stay empty. The rows include the header itself, which isHeaderAgain()
// drops.
void readPackages(const QVector<Row> &rows, bool installed, ListingRead *listing)
{
    const Header header(rows.first());
    const int path = header.column("Path");
    const int version = header.column("Version");
    const int description = header.column("Description");
    const int location = header.column("Location");
    if (path < 0 || version < 0)
        return;
    Cells cells;
    for (const Row &row : rows) {
        if (!header.cellsOf(row, description, &cells) || header.isHeaderAgain(cells)
            || isSeparator(cells) || !isPath(cells.at(path)) || cells.at(version).isEmpty())
            continue;
        // The copy shares the row's buffer, so the spans in cells stay valid after the sections
        // are gone. Without it the record would point into freed memory.
        listing->madeTexts.push_back(row);
        ListingRead::Record record;
        record.path = cells.at(path);
        record.version = cells.at(version);
        if (description >= 0)
            record.description = cells.at(description);
        record.installed = installed;
        if (installed && location >= 0)
            record.location = cells.at(location);
        listing->records.append(record);
    }
}

// Works like readPackages(), but decodes the cells into strings at once, so no row has to be kept
// in madeTexts.
void readUpdates(const QVector<Row> &rows, ListingRead *listing)
{
    const Header header(rows.first());
    const int path = header.column("ID");
    const int installed = header.column("Installed");
    const int available = header.column("Available");
    if (path < 0 || installed < 0 || available < 0)
        return;
    Cells cells;
    for (const Row &row : rows) {
        // No column here may hold a '|', hence -1: a row with too many cells is skipped rather
        // than joined.
        if (!header.cellsOf(row, -1, &cells) || header.isHeaderAgain(cells) || isSeparator(cells)
            || !isPath(cells.at(path)) || cells.at(installed).isEmpty()
            || cells.at(available).isEmpty())
            continue;
        listing->updates.append(
            {cells.at(path).text(), cells.at(installed).text(), cells.at(available).text()});
    }
}

bool isPipeSection(const TableSections::Section &section)
{
    return !section.rows.isEmpty() && PipeTableReader::isHeader(section.rows.first());
}

} // namespace

bool PipeTableReader::isHeader(const QByteArray &row)
{
    if (!row.contains('|'))
        return false;
    // Only the text before the first '|' is compared, so a row counts as a header whatever its
    // other columns are. The readers still check for the columns they need.
    const QByteArray first = row.left(row.indexOf('|')).trimmed();
    return first == "Path" || first == "ID";
}

bool PipeTableReader::recognises(ByteSpan output) const
{
    const TableSections tables(output);
    return std::any_of(tables.sections().cbegin(), tables.sections().cend(), isPipeSection);
}

ListingRead PipeTableReader::read(ByteSpan output) const
{
    const TableSections tables(output);
    ListingRead listing;
    // Taken from the heading alone, so it is set even where the updates section yields no rows.
    listing.updatesListed = tables.hasUpdatesHeading();
    for (const TableSections::Section &section : tables.sections()) {
        if (!isPipeSection(section))
            continue;
        if (section.kind == TableSections::Kind::Updates)
            readUpdates(section.rows, &listing);
        else
            readPackages(section.rows, section.kind == TableSections::Kind::Installed, &listing);
    }
    return listing;
}
