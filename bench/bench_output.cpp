// Output-area stall: while one installation floods the wizard's output area, how long does
// the event loop go without turning? A 1 ms timer ticks throughout the run; the largest gap
// between its ticks is the longest the window stopped answering. Every run also checks that
// the whole flood, its "end of flood" line and the tool's last line reached the output area.
#include "changes/applychangeswizard.h"

#include "fakesdk.h"
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

const PackageInfo emulator{QStringLiteral("emulator"), QStringLiteral("Android Emulator"),
                           QStringLiteral("26.0.0"), false};
const QString lastToolLine =
    QStringLiteral("Installed Android Emulator (emulator, version 26.0.0)");
constexpr qint64 runLimitMs = 300000;

struct Run
{
    double maxGapMs = 0;
    double seconds = 0;
    qint64 ticks = 0;
    int paragraphs = 0;
    QString problem; // empty when all output was shown
};

// What is wrong with the output area's text, or nothing. The flood arrives in pieces of
// any size, each its own paragraph, so lines are compared with the paragraph breaks taken
// out: what is left must be the flood line, repeated byte for byte up to floodBytes.
QString checkOutput(const QString &text, qint64 floodBytes)
{
    const int installing = text.indexOf(QStringLiteral("Installing 'emulator'..."));
    if (installing < 0)
        return QStringLiteral("the operation's own line is missing");
    QString joined = text.mid(installing);
    joined.remove(QLatin1Char('\n'));

    const QString lineStart = QStringLiteral("Info: Parsing ");
    const int floodStart = joined.indexOf(lineStart);
    const int floodEnd = joined.indexOf(QStringLiteral("end of flood"), floodStart);
    if (floodStart < 0 || floodEnd < 0)
        return QStringLiteral("the flood or its \"end of flood\" line is missing");
    const int period = joined.indexOf(lineStart, floodStart + 1) - floodStart;
    if (period <= 0)
        return QStringLiteral("the flood holds a single line");
    // The stand-in ends each line of the flood with a line feed, which joining removed.
    const qint64 lineBytes = period + 1;
    const qint64 expected = floodBytes - floodBytes / lineBytes;
    const QStringRef flood = joined.midRef(floodStart, floodEnd - floodStart);
    if (flood.size() != expected)
        return QStringLiteral("the flood shows %1 characters, not %2")
            .arg(flood.size())
            .arg(expected);
    const QStringRef line = flood.left(period);
    for (int at = 0; at < flood.size(); at += period) {
        const QStringRef piece = flood.mid(at, period);
        if (piece != line.left(piece.size()))
            return QStringLiteral("the flood differs at character %1").arg(at);
    }

    QStringList lines = text.mid(installing).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.constLast() != lastToolLine)
        return QStringLiteral("the tool's last line is not the last shown");
    return {};
}

Run runOnce(qint64 floodBytes, int chunk)
{
    Run run;
    FakeSdk sdk;
    if (!sdk.isValid()) {
        run.problem = QStringLiteral("no temporary SDK directory");
        return run;
    }
    sdk.setCatalogue(QStringLiteral("0\t0\t0\temulator\t26.0.0\tAndroid Emulator\n"));
    sdk.setControl(QStringLiteral("flood-stdout"), QString::number(floodBytes));
    sdk.setControl(QStringLiteral("chunk"), QString::number(chunk));

    // A failure would open a message box and wait for the user; this answers it.
    ModalAnswerer answerer;
    ApplyChangesWizard wizard(sdk.root(), {}, {emulator});
    wizard.show();
    wizard.findChild<QCheckBox *>(QStringLiteral("acceptCheck"))->click();
    wizard.button(QWizard::NextButton)->click();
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
    else
        run.problem = checkOutput(area->toPlainText(), floodBytes);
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
    parser.addOptions({bytesOption, chunkOption, repetitionsOption});
    parser.process(app);
    const qint64 bytes = parser.value(bytesOption).toLongLong();
    const int chunk = parser.value(chunkOption).toInt();
    const int repetitions = std::max(1, parser.value(repetitionsOption).toInt());

    QVector<double> gaps;
    QVector<double> durations;
    int complete = 0;
    for (int i = 1; i <= repetitions; ++i) {
        const Run run = runOnce(bytes, chunk);
        gaps.append(run.maxGapMs);
        durations.append(run.seconds);
        if (run.problem.isEmpty())
            ++complete;
        std::printf("run %d: max gap %.1f ms, %lld ticks in %.2f s, %d paragraphs, %s\n", i,
                    run.maxGapMs, static_cast<long long>(run.ticks), run.seconds, run.paragraphs,
                    run.problem.isEmpty() ? "all output shown"
                                          : qPrintable(QStringLiteral("INCOMPLETE: ")
                                                       + run.problem));
        std::fflush(stdout);
    }
    // One line for scripts/bench.sh to read.
    std::printf("result bytes=%lld chunk=%d runs=%d complete=%d max_gap_ms_median=%.1f "
                "max_gap_ms_worst=%.1f seconds_median=%.2f\n",
                static_cast<long long>(bytes), chunk, repetitions, complete, median(gaps),
                *std::max_element(gaps.cbegin(), gaps.cend()), median(durations));
    return complete == repetitions ? 0 : 1;
}
