#pragma once

#include "listing/bytespan.h"

#include <QByteArray>
#include <QVector>

// A listing printed as tables: under headings such as "Installed packages:", rows indented by
// two spaces. The layouts of the rows are the readers' business.
class TableSections
{
public:
    enum class Kind { Installed, Available, Updates };
    using Row = QByteArray; // without the indent and the line end

    struct Section
    {
        Kind kind = Kind::Available;
        QVector<Row> rows;
    };

    explicit TableSections(ByteSpan output);

    // Whether output has a heading at all; cheaper than reading its sections.
    static bool hasHeading(ByteSpan output);

    const QVector<Section> &sections() const { return all; }
    bool hasUpdatesHeading() const { return updatesHeading; }

private:
    QVector<Section> all;
    bool updatesHeading = false;
};
