#pragma once

#include <QString>
#include <QVector>

// A package version in the order the SDK's package tool gives revisions: by its numbers,
// major.minor.micro and any more (missing ones count as 0, so "1" equals "1.0.0"), each of
// any length, then a preview of those numbers (alpha, then beta, then rc, each by its
// number) before their release.
//
// Read are the forms the tool prints: "35.0.2", "1", "1.2.3.4", "36.1.0 rc1", "36.1.0-rc1",
// "37.0.0-rc.1", "0.0.10-alpha01", with blanks around them. A note in parentheses after
// the revision, as in "22.1.7171670 (+13)", is not part of it. Any other text is not a
// revision: such a Revision is invalid. So that sorting stays well defined, invalid ones
// come before every valid one and equal one another; isNewer() never counts them.
class Revision
{
public:
    Revision() = default;
    static Revision fromString(const QString &text);

    bool isValid() const { return valid; }

    // Negative, zero or positive as this revision comes before, with or after other.
    int compare(const Revision &other) const;

    // Whether candidate and current are both revisions and candidate is the later one.
    static bool isNewer(const QString &candidate, const QString &current);

    friend bool operator<(const Revision &a, const Revision &b) { return a.compare(b) < 0; }
    friend bool operator>(const Revision &a, const Revision &b) { return a.compare(b) > 0; }
    friend bool operator<=(const Revision &a, const Revision &b) { return a.compare(b) <= 0; }
    friend bool operator>=(const Revision &a, const Revision &b) { return a.compare(b) >= 0; }
    friend bool operator==(const Revision &a, const Revision &b) { return a.compare(b) == 0; }
    friend bool operator!=(const Revision &a, const Revision &b) { return a.compare(b) != 0; }

private:
    // In their order: every preview stage comes before the release.
    enum class Stage { Alpha, Beta, ReleaseCandidate, Release };

    // Numbers as their digits without leading zeros: "0" is empty. Longer is larger.
    using Number = QString;
    static int compareNumbers(const Number &a, const Number &b);

    bool valid = false;
    QVector<Number> numbers;
    Stage stage = Stage::Release;
    Number preview;
};
