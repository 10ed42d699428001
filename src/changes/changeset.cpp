#include "changes/changeset.h"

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
    return changes;
}
