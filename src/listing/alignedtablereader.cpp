#include "listing/alignedtablereader.h"

#include "listing/pipetablereader.h"
#include "listing/tablesections.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

using Row = TableSections::Row;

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

ByteSpan trimmedEnd(const char *begin, const char *end)
{
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    return ByteSpan::of(begin, end);
}

void readSection(QVector<Row> rows, bool installed, ListingRead *listing)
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
        const char *start = text.constData();
        const ByteSpan versionText
            = trimmedEnd(start + version, start + (described ? column : text.size()));
        if (versionText.isEmpty())
            continue;
        const QByteArray pathText = QByteArray(text.left(path)).replace('/', ';');
        // The texts stay where they are however the list of them grows.
        listing->madeTexts.push_back(pathText);
        listing->madeTexts.push_back(text);
        ListingRead::Record record;
        record.path = ByteSpan{pathText.constData(), pathText.size()};
        record.version = versionText;
        if (described)
            record.description = trimmedEnd(start + column, start + text.size());
        record.installed = installed;
        listing->records.append(record);
    }
}

} // namespace

bool AlignedTableReader::recognises(ByteSpan output) const
{
    return TableSections::hasHeading(output);
}

ListingRead AlignedTableReader::read(ByteSpan output) const
{
    const TableSections tables(output);
    ListingRead listing;
    listing.updatesListed = tables.hasUpdatesHeading();
    for (const TableSections::Section &section : tables.sections()) {
        // Its updates are in no layout of its own; those of a '|' table are that reader's.
        if (section.kind != TableSections::Kind::Updates && !section.rows.isEmpty()
            && !PipeTableReader::isHeader(section.rows.first()))
            readSection(section.rows, section.kind == TableSections::Kind::Installed, &listing);
    }
    return listing;
}
