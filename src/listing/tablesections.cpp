/*
 * Splits a table-style listing into sections in one pass over its lines. A heading opens a
 * section, and the rows after it are copied into the latest one; other lines, and rows before the
 * first heading, are dropped. hasHeading() applies the same heading test but stops at the first
 * match.
 */
#include "listing/tablesections.h"

#include "listing/linereader.h"

namespace {

using Line = LineReader::Line;
using Kind = TableSections::Kind;

// The line must be longer than the suffix, which also keeps line.end - length from pointing before
// its start.
bool endsWithNoCase(const Line &line, const char *suffix, size_t length)
{
    return size_t(line.end - line.begin) > length
           && qstrnicmp(line.end - length, suffix, uint(length)) == 0;
}

// The section a heading line starts, if it is one; "packages" and "Packages" alike.
bool isHeading(const Line &line, Kind *kind)
{
    static const char packages[] = " packages:";
    static const char updates[] = " updates:";
    if (line.begin == line.end || *line.begin == ' ')
        return false;
    if (endsWithNoCase(line, packages, sizeof packages - 1)) {
        // Comparing ten characters stays within the line, since one that passed the test above has
        // at least eleven.
        static const char installed[] = "installed ";
        *kind = qstrnicmp(line.begin, installed, sizeof installed - 1) == 0 ? Kind::Installed
                                                                            : Kind::Available;
        return true;
    }
    if (endsWithNoCase(line, updates, sizeof updates - 1)) {
        *kind = Kind::Updates;
        return true;
    }
    return false;
}

bool isRow(const Line &line)
{
    // A third blank rules the line out, so text indented deeper is no row.
    return line.end - line.begin > 2 && line.begin[0] == ' ' && line.begin[1] == ' '
           && line.begin[2] != ' ' && line.begin[2] != '\t';
}

} // namespace

TableSections::TableSections(ByteSpan output)
{
    LineReader reader(output);
    Section *section = nullptr;
    while (!reader.atEnd()) {
        const Line line = reader.take();
        Kind kind;
        if (isHeading(line, &kind)) {
            all.append(Section{kind, {}});
            // The append may move the sections in memory, so the pointer is taken anew after each
            // one.
            section = &all.last();
            updatesHeading = updatesHeading || kind == Kind::Updates;
        } else if (section
                   && isRow(line)
                   // a version that the end of the output cut off may be cut short
                   && (section->kind != Kind::Updates || line.terminated)) {
            section->rows.append(Row(line.begin + 2, int(line.end - line.begin - 2)));
        }
    }
}

bool TableSections::hasHeading(ByteSpan output)
{
    LineReader reader(output);
    Kind kind;
    while (!reader.atEnd())
        if (isHeading(reader.take(), &kind))
            return true;
    return false;
}
