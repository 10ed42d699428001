/*
 * Sorts each package into removal, update or installation by comparing its check state with what
 * is installed; a state that asks for no change adds nothing. A second pass then thins out the
 * installations, so it has to run once all updates are known.
 */
#include "changes/changeset.h"

#include <QSet>

ChangeSet ChangeSet::of(const PackageList &packages, const QVector<Choice> &choices)
{
    ChangeSet changes;
    for (const Choice &choice : choices) {
        const PackageInfo &package = packages.at(choice.first);
        const Qt::CheckState state = choice.second;
        if (package.isUpdatable()) {
            if (state == Qt::Unchecked)
                changes.removals.append(package);
            else if (state == Qt::Checked)
                changes.updates.append(package);
        } else if (package.installed && state != Qt::Checked) {
            changes.removals.append(package);
        } else if (!package.installed && state == Qt::Checked) {
            changes.installations.append(package);
        }
    }
    // The tool installs a path, not a version: one operation per path, and an update's own
    // path is the update's.
    QSet<QString> paths;
    for (const PackageInfo &update : qAsConst(changes.updates))
        paths.insert(update.path);
    // With versions 1 and 2 of one new path ticked in that order, only version 1 stays.
    PackageList installations;
    for (const PackageInfo &package : qAsConst(changes.installations)) {
        if (!paths.contains(package.path))
            installations.append(package);
        paths.insert(package.path);
    }
    changes.installations = installations;
    return changes;
}
