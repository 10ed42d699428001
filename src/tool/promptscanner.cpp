#include "tool/promptscanner.h"

#include <QRegularExpression>

namespace {

// A question ends its line and a heading is short: of a longer line only its end is kept,
// so that output without line ends costs neither memory nor time that grows with it.
constexpr int keptLineLength = 16 * 1024;

} // namespace

bool PromptScanner::isQuestion(const QString &line)
{
    // Most lines are not questions; the pattern is asked only of those that may be.
    if (!line.contains(QLatin1Char(')')))
        return false;
    static const QRegularExpression question(
        QStringLiteral("\\((?:y/n|y/N|Y/n|Y/N|yes/no)\\)\\s*[:?]?\\s*$"));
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
            line.remove(0, line.size() - keptLineLength);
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
    if (asked || !isQuestion(line))
        return;
    asked = true;
    Prompt prompt;
    prompt.question = line;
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
}

void PromptScanner::completeLine()
{
    // The heading may have been printed over a progress line that was longer. The review of
    // `--licenses` numbers it: "2/7: License <id>:".
    static const QRegularExpression heading(
        QStringLiteral("^(?:\\d+/\\d+: )?License ([^\\s:]+):"));
    static const QRegularExpression dashes(QStringLiteral("^-{5,}\\s*$"));
    const bool maybeHeading = !lineCut
        && (line.startsWith(QLatin1String("License "))
            || (!line.isEmpty() && line.at(0).isDigit()
                && line.contains(QLatin1String(": License "))));
    const bool isDashes =
        !lineCut && line.startsWith(QLatin1String("-----")) && dashes.match(line).hasMatch();
    const QRegularExpressionMatch match =
        maybeHeading ? heading.match(line) : QRegularExpressionMatch();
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
    asked = false;
}
