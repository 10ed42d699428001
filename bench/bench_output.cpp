// Output-area stall: while one installation floods the wizard's output area, how long does
// the event loop go without turning? A 1 ms timer ticks throughout the run; the largest gap
// between its ticks is the longest the window stopped answering. Every run also checks that
// the whole flood, its "end of flood" line and the tool's last line reached the output area;
// for a flood without line feeds, that it shows broken into lines of the area's longest; or,
// for a flood of progress redraws, that they were drawn over one another into one line.
#include "changes/applychangeswizard.h"
#include "widgets/consolewriter.h"

#include "fakesdk.h"
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const PackageInfo emulator{QStringLiteral("emulator"), QStringLiteral("Android Emulator"),
                           QStringLiteral("26.0.0"), false};
const QString lastToolLine
    = QStringLiteral("Installed Android Emulator (emulator, version 26.0.0)");
constexpr qint64 runLimitMs = 300000;

struct Run
{
    double maxGapMs = 0;
    double seconds = 0;
    qint64 ticks = 0;
    int paragraphs = 0;
    QString problem; // empty when all output was shown
};

// What is wrong with the output area's text, or nothing. The output is shown as one stream,
// so the flood's lines show whole, every one the same line, and its cut last line runs into
// "end of flood". Where the area dropped the oldest lines to stay within its bound, those
// that are left must still be the flood's last ones, and the area must say so.
QString checkOutput(const QString &text, qint64 floodBytes, bool dropped)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    int end = lines.size() - 1;
    while (end >= 0 && !lines.at(end).endsWith(QStringLiteral("end of flood")))
        --end;
    if (end < 1)
        return QStringLiteral("the flood's \"end of flood\" line is missing");
    const QString line = lines.at(end - 1);
    if (!line.startsWith(QStringLiteral("Info: Parsing ")))
        return QStringLiteral("the flood's last whole line is missing");
    // The stand-in ends each line of the flood with a line feed.
    const qint64 lineBytes = line.size() + 1;
    const QString cut = lines.at(end).chopped(int(std::strlen("end of flood")));
    if (cut.size() != floodBytes % lineBytes || !line.startsWith(cut))
        return QStringLiteral("the flood's cut last line is wrong");
    int first = end - 1;
    while (first > 0 && lines.at(first - 1) == line)
        --first;
    const qint64 whole = end - first;
    const int installing = lines.indexOf(QStringLiteral("Installing 'emulator'..."));
    if (installing >= 0 && installing < first) {
        if (whole != floodBytes / lineBytes)
            return QStringLiteral("the flood shows %1 lines, not %2")
                .arg(whole)
                .arg(floodBytes / lineBytes);
    } else if (!dropped || first != 0 || lines.size() < ConsoleWriter::defaultMaximumLines) {
        return QStringLiteral("lines are missing without the area saying so");
    }
    QStringList shown = lines.mid(end + 1);
    shown.removeAll(QString());
    if (shown.isEmpty() || shown.constLast() != lastToolLine)
        return QStringLiteral("the tool's last line is not the last shown");
    return {};
}

// What is wrong with the output area's text after a flood without a line feed, or nothing:
// the flood shows whole, or its end where the area dropped the rest and says so, broken into
// lines of the longest length the area shows, each of them the flood's own text in order.
QString checkUnbroken(const QString &text, const QString &floodLine, qint64 floodBytes,
                      bool dropped)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int end = lines.lastIndexOf(QStringLiteral("end of flood"));
    if (end < 1)
        return QStringLiteral("the \"end of flood\" line is missing");
    int first = 0;
    if (!dropped) {
        first = lines.indexOf(QStringLiteral("Installing 'emulator'..."));
        while (first >= 0 && first < end && !lines.at(first).startsWith(floodLine.left(14)))
            ++first;
        if (first < 0 || first >= end)
            return QStringLiteral("the flood's first line is missing");
    }
    qint64 shown = 0;
    for (int i = first; i < end; ++i) {
        const int length = lines.at(i).size();
        if (length == 0 || length > ConsoleWriter::maximumLineLength
            || (i < end - 1 && length != ConsoleWriter::maximumLineLength))
            return QStringLiteral("line %1 of the flood is %2 characters long").arg(i).arg(length);
        shown += length;
    }
    if (dropped ? shown >= floodBytes : shown != floodBytes)
        return QStringLiteral("the flood shows %1 of its %2 characters").arg(shown).arg(floodBytes);
    // Character k of the flood is the same character of its repeated line.
    qint64 at = floodBytes - shown;
    for (int i = first; i < end; ++i) {
        for (const QChar c : lines.at(i)) {
            if (c != floodLine.at(int(at % floodLine.size())))
                return QStringLiteral("character %1 of the flood is wrong").arg(at);
            ++at;
        }
    }
    QStringList after = lines.mid(end + 1);
    after.removeAll(QString());
    if (after.isEmpty() || after.constLast() != lastToolLine)
        return QStringLiteral("the tool's last line is not the last shown");
    return {};
}

// What is wrong with the output area's text after a flood of progress redraws, or nothing:
// every redraw replaced the one before, so one progress line is left, the last one.
QString checkProgress(const QString &text)
{
    const int installing = text.indexOf(QStringLiteral("Installing 'emulator'..."));
    if (installing < 0)
        return QStringLiteral("the operation's own line is missing");
    const QStringList lines = text.mid(installing).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int progress = 0;
    for (const QString &line : lines)
        progress += line.contains(QStringLiteral("% ")) ? 1 : 0;
    if (progress != 1)
        return QStringLiteral("%1 progress lines are shown, not 1").arg(progress);
    if (!text.contains(QStringLiteral("] 100% Unzipping... emulator")))
        return QStringLiteral("the last progress state is not shown");
    if (lines.constLast() != lastToolLine)
        return QStringLiteral("the tool's last line is not the last shown");
    return {};
}

Run runOnce(qint64 floodBytes, int chunk, qint64 redraws, bool unbroken)
{
    Run run;
    FakeSdk sdk;
    if (!sdk.isValid()) {
        run.problem = QStringLiteral("no temporary SDK directory");
        return run;
    }
    sdk.setCatalogue(QStringLiteral("0\t0\t0\temulator\t26.0.0\tAndroid Emulator\n"));
    sdk.setControl(QStringLiteral("flood-stdout"), QString::number(floodBytes));
    sdk.setControl(QStringLiteral("flood-unbroken"),
                   unbroken ? QStringLiteral("1") : QStringLiteral("0"));
    sdk.setControl(QStringLiteral("chunk"), QString::number(chunk));
    sdk.setControl(QStringLiteral("progress-flood"), QString::number(redraws));

    // A failure would open a message box and wait for the user; this answers it.
    ModalAnswerer answerer;
    ApplyChangesWizard wizard(sdk.root(), {}, {emulator});
    wizard.show();
    wizard.findChild<QCheckBox *>(QStringLiteral("acceptCheck"))->click();
    wizard.button(QWizard::NextButton)->click();
    // The licence page lets the user on once the tool has told its licences; the stall is
    // measured from the progress page on.
    QAbstractButton *next = wizard.button(QWizard::NextButton);
    if (!QTest::qWaitFor([next] { return next->isEnabled(); }, 60000)) {
        run.problem = QStringLiteral("the licence page never let the run start");
        return run;
    }
    QAbstractButton *finish = wizard.button(QWizard::FinishButton);

    QEventLoop loop;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 maxGap = 0;
    bool timedOut = false;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        maxGap = std::max(maxGap, now - lastTick);
        lastTick = now;
        ++run.ticks;
        timedOut = now > runLimitMs * 1000000;
        if (finish->isEnabled() || timedOut)
            loop.quit();
    });
    clock.start();
    ticker.start();
    // The progress page starts the run from within this click.
    wizard.button(QWizard::NextButton)->click();
    loop.exec();
    ticker.stop();

    run.seconds = double(clock.nsecsElapsed()) / 1e9;
    run.maxGapMs = double(maxGap) / 1e6;
    auto *area = wizard.findChild<QPlainTextEdit *>(QStringLiteral("outputArea"));
    run.paragraphs = area->blockCount();
    if (timedOut)
        run.problem = QStringLiteral("the run did not end within %1 s").arg(runLimitMs / 1000);
    else if (answerer.count() > 0)
        run.problem = QStringLiteral("the run failed: ") + answerer.texts().join(QLatin1Char(' '));
    else if (redraws > 0)
        run.problem = checkProgress(area->toPlainText());
    else if (unbroken)
        run.problem = checkUnbroken(
            area->toPlainText(),
            QStringLiteral("Info: Parsing ") + sdk.root()
                + QStringLiteral("/extras/google/m2repository/package.xml "),
            floodBytes,
            wizard.findChild<QLabel *>(QStringLiteral("droppedLabel"))->isVisibleTo(&wizard));
    else
        run.problem = checkOutput(
            area->toPlainText(), floodBytes,
            wizard.findChild<QLabel *>(QStringLiteral("droppedLabel"))->isVisibleTo(&wizard));
    return run;
}

// The output area alone, without the tool: the same output handed to it in pieces of `chunk`
// bytes, and the events that follow each piece (its layout and paint) handled before the
// next, as when the tool writes more slowly than the window reads. The gap is the longest a
// piece held the event loop.
Run runDirect(qint64 floodBytes, int chunk, bool unbroken)
{
    Run run;
    QPlainTextEdit area;
    area.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    area.resize(720, 480);
    area.show();
    ConsoleWriter console(&area);
    const QByteArray line
        = QByteArrayLiteral("Info: Parsing /sdk/extras/google/m2repository/package.xml")
          + (unbroken ? ' ' : '\n');
    QByteArray output;
    output.reserve(int(floodBytes) + 100);
    while (output.size() < floodBytes)
        output += line;
    output.truncate(int(floodBytes));
    output += unbroken ? "\nend of flood\n" : "end of flood\n";
    output += "\n" + lastToolLine.toUtf8() + '\n';

    console.appendMessage(QStringLiteral("Installing 'emulator'..."));
    QElapsedTimer clock;
    clock.start();
    qint64 maxGap = 0;
    for (int at = 0; at < output.size(); at += chunk) {
        const qint64 before = clock.nsecsElapsed();
        console.appendOutput(ConsoleWriter::StandardOutput, output.mid(at, chunk));
        QCoreApplication::processEvents();
        maxGap = std::max(maxGap, clock.nsecsElapsed() - before);
        ++run.ticks;
    }
    run.seconds = double(clock.nsecsElapsed()) / 1e9;
    run.maxGapMs = double(maxGap) / 1e6;
    run.paragraphs = area.blockCount();
    run.problem = unbroken ? checkUnbroken(area.toPlainText(), QString::fromUtf8(line), floodBytes,
                                           console.droppedLines())
                           : checkOutput(area.toPlainText(), floodBytes, console.droppedLines());
    return run;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n == 0 ? 0 : n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Largest event-loop stall while the apply-changes wizard shows a flood of output."));
    parser.addHelpOption();
    const QCommandLineOption bytesOption(QStringLiteral("bytes"),
                                         QStringLiteral("Bytes of output (default 20000000)."),
                                         QStringLiteral("n"), QStringLiteral("20000000"));
    const QCommandLineOption chunkOption(
        QStringLiteral("chunk"), QStringLiteral("Bytes per write of the tool (default 512)."),
        QStringLiteral("n"), QStringLiteral("512"));
    const QCommandLineOption repetitionsOption(QStringLiteral("repetitions"),
                                               QStringLiteral("Runs (default 5)."),
                                               QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption progressOption(
        QStringLiteral("progress"),
        QStringLiteral("Redraws of the progress line instead of a flood of lines (default 0)."),
        QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption unbrokenOption(
        QStringLiteral("unbroken"),
        QStringLiteral("The flood as one line, without a line feed (default: lines of 80)."));
    const QCommandLineOption directOption(
        QStringLiteral("direct"),
        QStringLiteral("The output area alone: the flood handed to it piece by piece, no tool."));
    parser.addOptions({bytesOption, chunkOption, repetitionsOption, progressOption, unbrokenOption,
                       directOption});
    parser.process(app);
    const qint64 redraws = parser.value(progressOption).toLongLong();
    const qint64 bytes = redraws > 0 ? 0 : parser.value(bytesOption).toLongLong();
    const int chunk = parser.value(chunkOption).toInt();
    const int repetitions = std::max(1, parser.value(repetitionsOption).toInt());

    QVector<double> gaps;
    QVector<double> durations;
    int complete = 0;
    for (int i = 1; i <= repetitions; ++i) {
        const bool unbroken = parser.isSet(unbrokenOption);
        const Run run = parser.isSet(directOption) ? runDirect(bytes, chunk, unbroken)
                                                   : runOnce(bytes, chunk, redraws, unbroken);
        gaps.append(run.maxGapMs);
        durations.append(run.seconds);
        if (run.problem.isEmpty())
            ++complete;
        std::printf("run %d: max gap %.1f ms, %lld ticks in %.2f s, %d paragraphs, %s\n", i,
                    run.maxGapMs, static_cast<long long>(run.ticks), run.seconds, run.paragraphs,
                    run.problem.isEmpty()
                        ? "all output shown"
                        : qPrintable(QStringLiteral("INCOMPLETE: ") + run.problem));
        std::fflush(stdout);
    }
    // One line for scripts/bench.sh to read.
    std::printf("result bytes=%lld redraws=%lld chunk=%d runs=%d complete=%d "
                "max_gap_ms_median=%.1f max_gap_ms_worst=%.1f seconds_median=%.2f\n",
                static_cast<long long>(bytes), static_cast<long long>(redraws), chunk, repetitions,
                complete, median(gaps), *std::max_element(gaps.cbegin(), gaps.cend()),
                median(durations));
    return complete == repetitions ? 0 : 1;
}
