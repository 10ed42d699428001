/*
 * Parses version texts such as "35.0.0-rc2" or "22.1.7171670 (+13)" and orders them. Parsing walks
 * a Cursor over the numbers, an optional preview stage with its number, and an optional note, and
 * rejects the text if anything is left over. Numbers are kept as digit strings without leading
 * zeros, with zero as the empty string. The comparison depends on that form, which also lets
 * numbers of any length fit.
 */
#include "listing/revision.h"

#include <QStringView>

#include <algorithm>

namespace {

// Reads a text from left to right; every read either takes what it names or leaves the
// position where it was.
class Cursor
{
public:
    explicit Cursor(QStringView text)
        : text(text)
    { }

    bool atEnd() const { return position == text.size(); }

    bool take(QChar c)
    {
        if (atEnd() || text.at(position) != c)
            return false;
        ++position;
        return true;
    }

    bool takeWord(QLatin1String word)
    {
        if (!text.mid(position).startsWith(word, Qt::CaseInsensitive))
            return false;
        position += word.size();
        return true;
    }

    // Blanks and hyphens, as the tool puts them between a release and its preview.
    void skipSeparators()
    {
        while (!atEnd() && (isBlank(text.at(position)) || text.at(position) == QLatin1Char('-')))
            ++position;
    }

    void skipBlanks()
    {
        while (!atEnd() && isBlank(text.at(position)))
            ++position;
    }

    // Digits as a number of any length, without its leading zeros.
    bool takeNumber(QString *number)
    {
        int end = position;
        while (end < text.size() && text.at(end) >= QLatin1Char('0')
               && text.at(end) <= QLatin1Char('9'))
            ++end;
        if (end == position)
            return false;
        // "007" becomes "7" and "0" becomes an empty string, which still counts as a number read.
        while (position < end && text.at(position) == QLatin1Char('0'))
            ++position;
        *number = text.mid(position, end - position).toString();
        position = end;
        return true;
    }

    // "(...)" running to the end of the text but for blanks.
    bool takeNote()
    {
        if (atEnd() || text.at(position) != QLatin1Char('('))
            return false;
        const qsizetype close = text.indexOf(QLatin1Char(')'), position);
        if (close < 0)
            return false;
        // Stops after the first ')'. Text behind it is caught by the caller's check for the end.
        position = int(close) + 1;
        return true;
    }

    int at() const { return position; }
    void moveTo(int to) { position = to; }

private:
    static bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

    QStringView text;
    int position = 0;
};

template<typename T>
int compareValues(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

Revision Revision::fromString(const QString &text)
{
    Revision revision;
    Cursor cursor(text);
    cursor.skipBlanks();
    Number number;
    if (!cursor.takeNumber(&number))
        return Revision();
    revision.numbers.append(number);
    while (cursor.take(QLatin1Char('.'))) {
        // A dot has to be followed by digits, so "1." and "1..2" are invalid.
        if (!cursor.takeNumber(&number))
            return Revision();
        revision.numbers.append(number);
    }
    // Trailing zeros say nothing: "1.0.0" is "1".
    while (!revision.numbers.isEmpty() && revision.numbers.constLast().isEmpty())
        revision.numbers.removeLast();

    // Remembered because skipSeparators() may take the blank that a note needs. For "22.1.7171670
    // (+13)" no stage word follows, so the cursor returns to just before the blank and the note is
    // accepted.
    const int afterNumbers = cursor.at();
    cursor.skipSeparators();
    const struct
    {
        QLatin1String word;
        Stage stage;
    } stages[] = {{QLatin1String("alpha"), Stage::Alpha},
                  {QLatin1String("beta"), Stage::Beta},
                  {QLatin1String("rc"), Stage::ReleaseCandidate}};
    bool previewRead = false;
    for (const auto &candidate : stages) {
        if (cursor.takeWord(candidate.word)) {
            cursor.take(QLatin1Char('.'));
            // A stage word without a number, as in "1.0-rc", makes the whole text invalid. Both
            // "rc2" and "rc.2" are read.
            if (!cursor.takeNumber(&revision.preview))
                return Revision();
            revision.stage = candidate.stage;
            previewRead = true;
            break;
        }
    }
    if (!previewRead)
        cursor.moveTo(afterNumbers);

    // A note needs a blank before it; then only blanks may follow.
    const int beforeNote = cursor.at();
    cursor.skipBlanks();
    if (cursor.at() > beforeNote)
        cursor.takeNote();
    cursor.skipBlanks();
    if (!cursor.atEnd())
        return Revision();
    // Set only once the whole text is read; the failures above return a fresh Revision, so
    // half-read numbers never get out.
    revision.valid = true;
    return revision;
}

int Revision::compareNumbers(const Number &a, const Number &b)
{
    // Without leading zeros the longer number is the larger: "10" beats "9" by its length. At
    // equal length, the order of the digits is the order of the values.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return compareValues(a.compare(b), 0);
}

int Revision::compare(const Revision &other) const
{
    // An invalid revision sorts below every valid one, and two invalid ones are equal.
    if (valid != other.valid)
        return valid ? 1 : -1;
    if (!valid)
        return 0;
    const int parts = std::max(numbers.size(), other.numbers.size());
    for (int i = 0; i < parts; ++i) {
        // value() gives an empty string past the end, which stands for zero. So "1" against
        // "1.0.1" is equal at the second part and smaller at the third.
        const int byNumber = compareNumbers(numbers.value(i), other.numbers.value(i));
        if (byNumber != 0)
            return byNumber;
    }
    // The order of the enumerators in Stage decides before the preview numbers do, so reordering
    // them changes which version counts as newer.
    if (stage != other.stage)
        return compareValues(int(stage), int(other.stage));
    return compareNumbers(preview, other.preview);
}

// False when either text cannot be parsed, so an unreadable version is neither offered as an
// update nor replaced by one here.
bool Revision::isNewer(const QString &candidate, const QString &current)
{
    const Revision newer = fromString(candidate);
    const Revision older = fromString(current);
    return newer.isValid() && older.isValid() && older < newer;
}
