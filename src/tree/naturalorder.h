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

    // Whether sort keys order names as compare() does: comparing keys is much cheaper than
    // comparing names with the collator. Qt 5 on Windows fills part of each key with
    // whatever the buffer held, so there the names are compared.
    bool hasSortKeys() const
    {
#ifdef Q_OS_WIN
        return false;
#else
        return !codeUnits;
#endif
    }
    QCollatorSortKey sortKey(const QString &name) const
    {
        return collator.sortKey(name);
    }

private:
    static int compareCodeUnits(const QString &a, const QString &b);

    QCollator collator;
    bool codeUnits;
};
