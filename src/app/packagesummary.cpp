/*
 * Keeps five values and builds one line of label text from them; each setter stores its share and
 * has the whole line rebuilt.
 */
#include "app/packagesummary.h"

#include <QStringList>

PackageSummary::PackageSummary(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("summaryLabel"));
    setTextFormat(Qt::PlainText);
}

void PackageSummary::setShown(int shown, int total, bool filtered)
{
    this->shown = shown;
    this->total = total;
    this->filtered = filtered;
    refresh();
}

void PackageSummary::setPending(int removals, int installations)
{
    this->removals = removals;
    this->installations = installations;
    refresh();
}

void PackageSummary::refresh()
{
    setText(text(shown, total, filtered, removals, installations));
}

// Only the parts that apply are joined, so no separator is left over: 3, 120, true, 1, 2 gives "3
// of 120 packages shown; 1 to remove, 2 to install", and no filter with zero counts gives an empty
// string.
QString PackageSummary::text(int shown, int total, bool filtered, int removals, int installations)
{
    QStringList parts;
    if (filtered)
        parts << tr("%1 of %2 packages shown").arg(shown).arg(total);
    // Removals first, as they are carried out.
    QStringList pending;
    if (removals > 0)
        pending << tr("%1 to remove").arg(removals);
    if (installations > 0)
        pending << tr("%1 to install").arg(installations);
    if (!pending.isEmpty())
        parts << pending.join(tr(", ", "between the pending changes"));
    return parts.join(tr("; ", "between the parts of the package summary"));
}
