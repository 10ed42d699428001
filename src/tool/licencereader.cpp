#include "tool/licencereader.h"

#include "tool/failurereason.h"
#include "tool/licenceconsent.h"
#include "tool/toolarguments.h"
#include "tool/toolrun.h"

#include <QRegularExpression>
#include <QTextCodec>
#include <QTextDecoder>

#include <algorithm>

namespace {

// A line longer than this is no summary; only its end is kept.
constexpr int longestLine = 4096;

} // namespace

LicenceReader::LicenceReader(const QString &sdkRoot, const QString &program, int channel,
                             QObject *parent)
    : QObject(parent)
    , sdkRoot(sdkRoot)
    , program(program)
    , channel(channel)
    , decoder(QTextCodec::codecForName("UTF-8")->makeDecoder())
{ }

LicenceReader::~LicenceReader() = default;

void LicenceReader::start()
{
    run = new ToolRun(sdkRoot, program, ToolArguments::licenceArguments(channel), this);
    run->setOptions(toolOptions);
    connect(run, &ToolRun::outputRead, this, &LicenceReader::readOutput);
    connect(run, &ToolRun::ended, this, &LicenceReader::runEnded);
    run->start();
}

void LicenceReader::cancel()
{
    if (result != Running)
        return;
    run->release();
    end(Cancelled);
}

void LicenceReader::readOutput(const QByteArray &bytes)
{
    const QString text = decoder->toUnicode(bytes);
    readSummary(text);

    // Every licence is declined: the page only shows them, and the user decides there.
    const LicenceConsent nothingAccepted({}, false);
    const QVector<PromptScanner::Prompt> asked = prompts.feed(text);
    for (const PromptScanner::Prompt &prompt : asked) {
        const auto known = std::find_if(found.cbegin(), found.cend(), [&prompt](const Licence &l) {
            return l.id == prompt.licence;
        });
        if (!prompt.licence.isEmpty() && known == found.cend())
            found.append({prompt.licence, prompt.licenceText, prompt.licenceTextCut});
        run->write(nothingAccepted.acceptsInDialogue(prompt) ? "y\n" : "n\n");
    }
    // The input stays open until the tool ends: it never needs the end of it, and a tool that
    // loads the repository for a while before it asks must still get its answers.
}

void LicenceReader::readSummary(const QString &text)
{
    static const QRegularExpression count(
        QStringLiteral("(\\d+) of \\d+ SDK package licen[cs]es? not accepted"));
    line += text;
    for (int end = line.indexOf(QLatin1Char('\n')); end >= 0;
         end = line.indexOf(QLatin1Char('\n'))) {
        QString complete = line.left(end);
        line.remove(0, end + 1);
        if (complete.endsWith(QLatin1Char('\r')))
            complete.chop(1);
        // What a progress line left before it on the same line is gone, as on a terminal.
        complete = complete.mid(complete.lastIndexOf(QLatin1Char('\r')) + 1);
        if (!complete.contains(QLatin1String("SDK package licen")))
            continue;
        const QRegularExpressionMatch match = count.match(complete);
        if (match.hasMatch())
            notAccepted = match.captured(1).toInt();
        else if (complete.startsWith(QLatin1String("All SDK package licenses accepted")))
            allAccepted = true;
    }
    if (line.size() > longestLine)
        line = line.right(longestLine);
}

void LicenceReader::runEnded()
{
    if (run->state() == ToolRun::State::LaunchFailed) {
        fail(run->failure());
        return;
    }
    if (run->state() == ToolRun::State::Crashed) {
        fail(tr("Failed to read the licences: %1").arg(run->failure()));
        return;
    }
    const int exitCode = run->exitCode();
    if (exitCode == 0 && !found.isEmpty()) {
        end(Pending);
        return;
    }
    if (rejectsOption(run->outputTail().bytes(), run->errorTail().bytes())) {
        end(Unsupported);
        return;
    }
    if (exitCode != 0) {
        fail(tr("Failed to read the licences: sdkmanager ended with exit code %1.").arg(exitCode));
        return;
    }
    if (allAccepted || notAccepted == 0) {
        end(NonePending);
        return;
    }
    fail(notAccepted > 0
             ? tr("Failed to read the licences: sdkmanager said that %1 were not accepted, but "
                  "did not show them.")
                   .arg(notAccepted)
             : tr("Failed to read the licences: sdkmanager did not list them."));
}

void LicenceReader::fail(const QString &message)
{
    failureText = message;
    const FailureReason reason
        = FailureReason::diagnose(run->outputTail().bytes(), run->errorTail().bytes(), toolOptions);
    if (reason.isKnown())
        failureText += QLatin1Char(' ') + reason.text();
    end(Failed);
}

void LicenceReader::end(Outcome outcome)
{
    result = outcome;
    emit finished();
}

bool LicenceReader::rejectsOption(const QByteArray &standardOutput, const QByteArray &standardError)
{
    // Old tools call it an unknown argument; a tool that dropped it, no longer supported.
    static const QRegularExpression rejected(
        QStringLiteral("(unknown|unrecognized|unrecognised|invalid|not supported|no longer "
                       "supported)[^\\n]*--licenses|--licenses[^\\n]*(unknown|unrecognized|"
                       "unrecognised|invalid|not supported|no longer supported)"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QByteArray *bytes : {&standardError, &standardOutput}) {
        if (bytes->contains("--licenses") && rejected.match(QString::fromUtf8(*bytes)).hasMatch())
            return true;
    }
    return false;
}
