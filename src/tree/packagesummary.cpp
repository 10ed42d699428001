/*
 * Keeps the status bar's figures and rebuilds the whole line from them after every change. Each
 * setter stores its own share and refresh() hands all of them to text(), so setters can come in
 * any order without losing one another's part.
 */
#include "tree/packagesummary.h"

#include <QStringList>

PackageSummary::PackageSummary(QWidget *parent)
    : ElidedLabel(parent)
{
    setObjectName(QStringLiteral("summaryLabel"));
}

void PackageSummary::setShown(int shown, int total, bool filtered)
{
    this->shown = shown;
    this->total = total;
    this->filtered = filtered;
    refresh();
}

void PackageSummary::setPending(int removals, int installations, int updates)
{
    this->removals = removals;
    this->installations = installations;
    this->updates = updates;
    refresh();
}

void PackageSummary::setUpdatesAvailable(int count)
{
    updatesAvailable = count;
    refresh();
}

void PackageSummary::refresh()
{
    setText(text(shown, total, filtered, removals, installations, updates, updatesAvailable));
}

// Zero counts drop out, but the filter's part goes by its flag alone. With 5 of 20 shown, 1
// removal and 2 installations it gives "5 of 20 packages shown; 1 to remove, 2 to install"; with
// nothing to tell, the text is empty.
QString PackageSummary::text(int shown, int total, bool filtered, int removals, int installations,
                             int updates, int updatesAvailable)
{
    QStringList parts;
    if (filtered)
        parts << tr("%1 of %2 packages shown").arg(shown).arg(total);
    // Removals first, as they are carried out.
    QStringList pending;
    if (removals > 0)
        pending << tr("%1 to remove").arg(removals);
    if (updates > 0)
        pending << tr("%1 to update").arg(updates);
    if (installations > 0)
        pending << tr("%1 to install").arg(installations);
    if (!pending.isEmpty())
        parts << pending.join(tr(", ", "between the pending changes"));
    if (updatesAvailable > 0)
        parts << (updatesAvailable == 1 ? tr("1 update available")
                                        : tr("%1 updates available").arg(updatesAvailable));
    return parts.join(tr("; ", "between the parts of the package summary"));
}
