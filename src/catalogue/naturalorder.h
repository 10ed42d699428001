#pragma once

#include <QCollator>
#include <QLocale>
#include <QString>

// The order of names within a level of the package tree: the user's collation, with runs of
// digits compared by their value, so that android-9 comes before android-10 and 9.0.0 before
// 36.0.0. The C locale collates by code units and has no numeric mode of its own; there the
// digit runs are compared by value and everything else by code units.
class NaturalOrder
{
public:
    explicit NaturalOrder(const QLocale &locale = QLocale());

    // Negative, zero or positive as a sorts before, with or after b.
    int compare(const QString &a, const QString &b) const;
    bool operator()(const QString &a, const QString &b) const { return compare(a, b) < 0; }

    // Whether the order is the collator's; its sort keys then order names as compare()
    // does, and comparing them is much cheaper than comparing the names.
    bool usesCollator() const { return !codeUnits; }
    QCollatorSortKey sortKey(const QString &name) const { return collator.sortKey(name); }

private:
    static int compareCodeUnits(const QString &a, const QString &b);

    QCollator collator;
    bool codeUnits;
};
