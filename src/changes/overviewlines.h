#pragma once

#include "changes/operationplan.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QVector>

// One line of the wizard's overview: an operation, or the heading of a section.
struct OverviewLine
{
    QString text;
    QString path; // of the line's package; empty for a heading

    bool isHeading() const { return path.isEmpty(); }
    bool operator==(const OverviewLine &other) const
    {
        return text == other.text && path == other.path;
    }
};

// What the wizard's overview says of a plan, a line per operation in the order the run takes
// them. A plan with an update is told in sections, each under a heading that names its kind
// ("The following packages will be removed:", "... updated:", "... installed:"); a plan
// without one is a plain list. Two lines that would read the same name their paths. A
// removal whose package's size was measured ends with that size.
class OverviewLines
{
    Q_DECLARE_TR_FUNCTIONS(OverviewLines)

public:
    // removalSizes: the measured sizes of packages, in bytes, by package path.
    static QVector<OverviewLine> of(const OperationPlan &plan,
                                    const QHash<QString, qint64> &removalSizes = {});

private:
    enum class Kind { Removal, Update, Installation };
    static Kind kindOf(const OperationPlan::Operation &operation);
    static QString heading(Kind kind);
    static QString lineOf(const OperationPlan::Operation &operation);
};
