#include "tool/promptscanner.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// A question ends its line and a heading is short: of a longer line only its end is kept,
// so that output without line ends costs neither memory nor time that grows with it.
constexpr int keptLineLength = 16 * 1024;

} // namespace

namespace {

const QString answersPattern = QStringLiteral("\\((?:y/n|y/N|Y/n|Y/N|yes/no)\\)\\s*[:?]?\\s*");

} // namespace

bool PromptScanner::Prompt::isAboutLicence() const
{
    // A heading before the question says nothing of what it asks.
    const QString asked = question.trimmed();
    return asked.startsWith(QLatin1String("Accept"))
           || asked.startsWith(QLatin1String("Review licen"));
}

bool PromptScanner::isQuestion(const QString &line)
{
    // Most lines are not questions; the pattern is asked only of those that may be.
    if (!line.contains(QLatin1Char(')')))
        return false;
    static const QRegularExpression question(answersPattern + QLatin1Char('$'));
    return question.match(line).hasMatch();
}

QVector<PromptScanner::Prompt> PromptScanner::feed(const QString &text)
{
    QVector<Prompt> prompts;
    const QChar *data = text.constData();
    const int size = text.size();
    int at = 0;
    while (at < size) {
        if (pendingReturn) {
            pendingReturn = false;
            // A redraw: what follows replaces the line.
            if (data[at] != QLatin1Char('\n')) {
                line.clear();
                lineCut = false;
            }
        }
        int stop = at;
        while (stop < size && data[stop] != QLatin1Char('\n') && data[stop] != QLatin1Char('\r'))
            ++stop;
        line.append(data + at, stop - at);
        if (line.size() > keptLineLength) {
            const int cut = line.size() - keptLineLength;
            line.remove(0, cut);
            askedUpTo = std::max(0, askedUpTo - cut);
            lineCut = true;
        }
        if (stop == size)
            break;
        if (data[stop] == QLatin1Char('\n')) {
            lookForQuestion(&prompts);
            completeLine();
        } else {
            pendingReturn = true;
        }
        at = stop + 1;
    }
    lookForQuestion(&prompts);
    return prompts;
}

void PromptScanner::lookForQuestion(QVector<Prompt> *prompts)
{
    if (line.size() <= askedUpTo || !isQuestion(line))
        return;
    // Every question of the line not reported yet; the first takes the licence shown before.
    static const QRegularExpression answers(answersPattern);
    int from = askedUpTo;
    QRegularExpressionMatchIterator matches = answers.globalMatch(line, askedUpTo);
    while (matches.hasNext()) {
        const int end = matches.next().capturedEnd();
        Prompt prompt;
        prompt.question = line.mid(from, end - from);
        if (state == Licence::Complete) {
            prompt.licence = licence;
            prompt.licenceText = licenceText;
            prompt.licenceTextCut = licenceTextCut;
        }
        prompts->append(prompt);
        state = Licence::None;
        licence.clear();
        licenceText.clear();
        licenceTextCut = false;
        from = end;
    }
    askedUpTo = line.size();
}

void PromptScanner::completeLine()
{
    // The heading may have been printed over a progress line that was longer. The review of
    // `--licenses` numbers it: "2/7: License <id>:".
    // A licence is its whole id as the tool prints it, ':' and all: up to the colon that ends
    // the heading.
    static const QRegularExpression heading(
        QStringLiteral("^(?:\\d+/\\d+: )?License (.+?):(?:\\s|$)"));
    static const QRegularExpression dashes(QStringLiteral("^-{5,}\\s*$"));
    const bool maybeHeading = !lineCut
                              && (line.startsWith(QLatin1String("License "))
                                  || (!line.isEmpty() && line.at(0).isDigit()
                                      && line.contains(QLatin1String(": License "))));
    const bool isDashes
        = !lineCut && line.startsWith(QLatin1String("-----")) && dashes.match(line).hasMatch();
    const QRegularExpressionMatch match
        = maybeHeading ? heading.match(line) : QRegularExpressionMatch();
    if (match.hasMatch() && state != Licence::Text) {
        state = Licence::Heading;
        licence = match.captured(1);
        licenceText.clear();
        licenceTextCut = false;
    } else if (isDashes && state == Licence::Heading) {
        state = Licence::Text;
    } else if (isDashes && state == Licence::Text) {
        state = Licence::Complete;
        if (licenceText.endsWith(QLatin1Char('\n')))
            licenceText.chop(1);
    } else if (state == Licence::Text) {
        // A licence longer than any real one is not read further, and says so; so does one
        // with a line of which only the end was kept.
        if (lineCut || licenceText.size() >= keptLicenceLength
            || licenceText.size() + line.size() > keptLicenceLength)
            licenceTextCut = true;
        if (licenceText.size() < keptLicenceLength)
            licenceText += line.left(keptLicenceLength - licenceText.size()) + QLatin1Char('\n');
    } else if (state == Licence::Heading) {
        state = Licence::None; // a heading without its text is none
    }
    line.clear();
    lineCut = false;
    askedUpTo = 0;
}
