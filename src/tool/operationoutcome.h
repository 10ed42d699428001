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
    enum Channel { StandardOutput, StandardError };

    explicit OperationOutcome(Kind kind = Installation);

    // The operation's output as it comes: the tool's words count however much it prints
    // after them, and only a little of the output is kept.
    void feed(Channel channel, const QByteArray &bytes);
    // What failureIn() says of everything fed so far.
    QString failure() const;

    // The tool's own words when its output says the package was skipped or not found;
    // empty when nothing says so.
    static QString failureIn(Kind kind, const QByteArray &standardOutput,
                             const QByteArray &standardError);

private:
    struct Watch
    {
        QByteArray recent; // the end of what came, where a marker may begin
        QByteArray words; // from the first marker on, bounded
    };
    Kind kind;
    Watch watches[2];
};
