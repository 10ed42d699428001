#include "catalogue/operationoutcome.h"

#include <QStringList>

namespace {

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
    static const QStringList skipped{
        QStringLiteral("Skipping following packages as the license is not accepted:"),
        QStringLiteral("The following packages can not be installed since their licenses or "
                       "those of the packages they depend on were not accepted:"),
    };
    if (kind == OperationOutcome::Removal)
        return QString(); // "Unable to find package": what was asked for holds
    for (const QString &marker : skipped) {
        const QString words = paragraphAt(output, marker);
        if (!words.isEmpty())
            return words;
    }
    return paragraphAt(output, QStringLiteral("Failed to find package"));
}

} // namespace

QString OperationOutcome::failureIn(Kind kind, const QByteArray &standardOutput,
                                    const QByteArray &standardError)
{
    const QString words = ::failureIn(kind, QString::fromUtf8(standardOutput));
    return words.isEmpty() ? ::failureIn(kind, QString::fromUtf8(standardError)) : words;
}
