#include "tool/operationoutcome.h"

#include <QStringList>

#include <algorithm>

namespace {

const char *const skippedMarkers[] = {
    "Skipping following packages as the license is not accepted:",
    "The following packages can not be installed since their licenses or those of the "
    "packages they depend on were not accepted:",
};
const char notFoundMarker[] = "Failed to find package";
// Enough of what follows a marker for its paragraph, and for a later, preferred one.
constexpr int keptAfterMarker = 8 * 1024;

// The marker with the rest of its line and of its paragraph (the packages the
// tool names), as the tool printed them.
QString paragraphAt(const QString &output, const QString &marker)
{
    const int at = output.indexOf(marker);
    if (at < 0)
        return QString();
    // The marker may follow the question on its line.
    const QStringList lines = output.mid(at).split(QLatin1Char('\n'));
    QStringList words;
    for (const QString &line : lines) {
        const QString text = line.trimmed();
        if (text.isEmpty() || words.size() == 6)
            break;
        words << text;
    }
    return words.join(QLatin1Char('\n'));
}

QString failureIn(OperationOutcome::Kind kind, const QString &output)
{
    if (kind == OperationOutcome::Removal)
        return QString(); // "Unable to find package": what was asked for holds
    for (const char *marker : skippedMarkers) {
        const QString words = paragraphAt(output, QLatin1String(marker));
        if (!words.isEmpty())
            return words;
    }
    return paragraphAt(output, QLatin1String(notFoundMarker));
}

} // namespace

OperationOutcome::OperationOutcome(Kind kind)
    : kind(kind)
{ }

void OperationOutcome::feed(Channel channel, const QByteArray &bytes)
{
    if (kind == Removal || bytes.isEmpty())
        return;
    Watch &watch = watches[channel == StandardError ? 1 : 0];
    if (!watch.words.isEmpty()) {
        watch.words.append(bytes.left(keptAfterMarker - watch.words.size()));
        return;
    }
    const QByteArray window = watch.recent + bytes;
    int first = -1;
    int longest = int(sizeof notFoundMarker);
    const auto look = [&](const char *marker) {
        const int at = window.indexOf(marker);
        if (at >= 0 && (first < 0 || at < first))
            first = at;
        longest = std::max(longest, int(qstrlen(marker)));
    };
    for (const char *marker : skippedMarkers)
        look(marker);
    look(notFoundMarker);
    if (first >= 0) {
        watch.words = window.mid(first, keptAfterMarker);
        watch.recent.clear();
    } else {
        watch.recent = window.right(longest - 1);
    }
}

QString OperationOutcome::failure() const
{
    return failureIn(kind, watches[0].words, watches[1].words);
}

QString OperationOutcome::failureIn(Kind kind, const QByteArray &standardOutput,
                                    const QByteArray &standardError)
{
    const QString words = ::failureIn(kind, QString::fromUtf8(standardOutput));
    return words.isEmpty() ? ::failureIn(kind, QString::fromUtf8(standardError)) : words;
}
