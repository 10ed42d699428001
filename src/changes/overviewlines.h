#pragma once

#include "changes/operationplan.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QVector>

// What the wizard's overview says of a plan, a line per operation in the order the run takes
// them. A plan with an update is told in sections, each under a heading that names its kind
// ("The following packages will be removed:", "... updated:", "... installed:"); a plan
// without one is a plain list. Two lines that would read the same name their paths. A
// removal whose package's size was measured ends with that size.
class OverviewLines
{
    Q_DECLARE_TR_FUNCTIONS(OverviewLines)

public:
    // One line: an operation, or the heading of a section.
    struct Line
    {
        QString text;
        QString path; // of the line's package; empty for a heading

        bool isHeading() const { return path.isEmpty(); }
        bool operator==(const Line &other) const
        {
            return text == other.text && path == other.path;
        }
    };

    // removalSizes: the measured sizes of packages, in bytes, by package path.
    static QVector<Line> of(const OperationPlan &plan,
                            const QHash<QString, qint64> &removalSizes = {});

private:
    enum class Kind { Removal, Update, Installation };
    static Kind kindOf(const OperationPlan::Operation &operation);
    static QString heading(Kind kind);
    static QString lineOf(const OperationPlan::Operation &operation);
};
