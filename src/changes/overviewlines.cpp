/*
 * Builds the lines in two passes over the plan: the first counts equal texts and looks for an
 * update, the second writes headings and lines, because both choices need the whole plan before
 * the first line is written. kindOf() sorts an operation, and heading() and lineOf() word it
 * accordingly.
 */
#include "changes/overviewlines.h"

#include "disk/datasize.h"

QVector<OverviewLines::Line> OverviewLines::of(const OperationPlan &plan,
                                               const QHash<QString, qint64> &removalSizes)
{
    // Two operations that both read "Install 'X' v1" give that text a count of 2.
    QHash<QString, int> sameText;
    bool anyUpdate = false;
    for (const OperationPlan::Operation &operation : plan.operations()) {
        ++sameText[lineOf(operation)];
        anyUpdate = anyUpdate || kindOf(operation) == Kind::Update;
    }
    QVector<Line> lines;
    for (int i = 0; i < plan.size(); ++i) {
        const Kind kind = kindOf(plan.at(i));
        // A heading is due wherever the kind differs from the previous operation's, so the plan's
        // order decides the sections: removal, update, update gets headings before operations 0
        // and 1.
        if (anyUpdate && (i == 0 || kindOf(plan.at(i - 1)) != kind))
            lines.append({heading(kind), QString()});
        Line line{lineOf(plan.at(i)), plan.at(i).package.path};
        // This lookup has to precede the size below, since the counts are keyed by the bare text.
        if (sameText.value(line.text) > 1)
            line.text = tr("%1 (%2)", "an overview line and its package's path")
                            .arg(line.text, line.path);
        const auto size = removalSizes.constFind(line.path);
        // A measured size of 0 is still shown; a missing entry adds nothing.
        if (kind == Kind::Removal && size != removalSizes.cend())
            line.text = tr("%1 (%2)", "an overview line and the size of its package")
                            .arg(line.text, DataSize::text(size.value()));
        lines.append(line);
    }
    return lines;
}

OverviewLines::Kind OverviewLines::kindOf(const OperationPlan::Operation &operation)
{
    if (operation.removal)
        return Kind::Removal;
    return operation.isUpdate() ? Kind::Update : Kind::Installation;
}

QString OverviewLines::heading(Kind kind)
{
    switch (kind) {
    case Kind::Removal:
        return tr("The following packages will be removed:");
    case Kind::Update:
        return tr("The following packages will be updated:");
    case Kind::Installation:
        break;
    }
    return tr("The following packages will be installed:");
}

// A package without a description is named by its path.
QString OverviewLines::lineOf(const OperationPlan::Operation &operation)
{
    const PackageInfo &package = operation.package;
    const QString name = package.description.isEmpty() ? package.path : package.description;
    switch (kindOf(operation)) {
    case Kind::Removal:
        return tr("Uninstall '%1' v%2").arg(name, package.version);
    case Kind::Update:
        return tr("Update '%1' v%2 -> v%3").arg(name, package.version, package.updateVersion);
    case Kind::Installation:
        break;
    }
    return tr("Install '%1' v%2").arg(name, package.version);
}
