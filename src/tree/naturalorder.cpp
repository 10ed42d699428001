#include "tree/naturalorder.h"

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

NaturalOrder::NaturalOrder(const QLocale &locale)
    : collator(locale)
    , codeUnits(locale.language() == QLocale::C)
{
    collator.setNumericMode(true);
}

int NaturalOrder::compare(const QString &a, const QString &b) const
{
    return codeUnits ? compareCodeUnits(a, b) : collator.compare(a, b);
}

int NaturalOrder::compareCodeUnits(const QString &a, const QString &b)
{
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (!isDigit(a.at(i)) || !isDigit(b.at(j))) {
            if (a.at(i) != b.at(j))
                return a.at(i).unicode() < b.at(j).unicode() ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        // Two runs of digits: without their leading zeros, the longer is the larger number;
        // of two as long, the first digit that differs decides.
        while (i < a.size() && a.at(i) == QLatin1Char('0'))
            ++i;
        while (j < b.size() && b.at(j) == QLatin1Char('0'))
            ++j;
        int endA = i;
        int endB = j;
        while (endA < a.size() && isDigit(a.at(endA)))
            ++endA;
        while (endB < b.size() && isDigit(b.at(endB)))
            ++endB;
        if (endA - i != endB - j)
            return endA - i < endB - j ? -1 : 1;
        for (; i < endA; ++i, ++j)
            if (a.at(i) != b.at(j))
                return a.at(i).unicode() < b.at(j).unicode() ? -1 : 1;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Equal as numbers ("07" and "7"): the code units still tell them apart, so that the
    // order is a total one.
    return a.compare(b);
}
