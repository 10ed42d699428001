#pragma once

#include <QByteArray>
#include <QString>

// Whether an operation the tool reported as a success did what was asked. The tool exits
// with 0 after skipping a package whose licence was not accepted, and the 2026 tools after
// not finding one; both leave the package as it was.
class OperationOutcome
{
public:
    enum Kind { Installation, Removal };

    // The tool's own words when its output says the package was skipped or not found;
    // empty when nothing says so.
    static QString failureIn(Kind kind, const QByteArray &standardOutput,
                             const QByteArray &standardError);
};
