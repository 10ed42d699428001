// Speed of reading a listing and of the whole tree rebuild, at growing listing sizes; of
// reading one whose updates the parser works out itself or reads from a long section; and of
// filtering the largest tree.
#include "app/mainwindow.h"
#include "listing/packagelisting.h"
#include "syntheticlisting.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

enum class Updates { EmptySection, NoSection, FullSection };

// The synthetic listing ends with an empty updates section, as the tool prints it when
// nothing is out of date. Without it, the parser works the updates out itself; with an
// entry for every installed package, it marks each one from the section.
QByteArray withUpdates(QByteArray listing, Updates updates)
{
    static const QByteArray heading
        = "Available Updates:\n--------------------------------------\n";
    const int section = listing.lastIndexOf(heading);
    if (updates == Updates::NoSection)
        return listing.remove(section, heading.size());
    if (updates == Updates::FullSection) {
        QByteArray entries;
        for (const PackageInfo &p : parsePackageListing(listing))
            if (p.installed)
                entries += p.path.toUtf8() + "\n    Local Version:  " + p.version.toUtf8()
                           + "\n    Remote Version: " + p.version.toUtf8() + ".1\n";
        listing.insert(section + heading.size(), entries);
    }
    return listing;
}

const QByteArray &listing(int packages, Updates updates = Updates::EmptySection)
{
    static QMap<QPair<int, int>, QByteArray> cache;
    const auto key = qMakePair(packages, int(updates));
    auto found = cache.find(key);
    if (found == cache.end())
        found = cache.insert(key, withUpdates(syntheticListing(packages), updates));
    return *found;
}

void parseListing(benchmark::State &state, const QByteArray &output)
{
    for (auto _ : state) {
        PackageList packages = parsePackageListing(output);
        benchmark::DoNotOptimize(packages.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * output.size());
    state.counters["packages"] = double(state.range(0));
}

void parse(benchmark::State &state)
{
    parseListing(state, listing(int(state.range(0))));
}

void parse_without_updates_section(benchmark::State &state)
{
    parseListing(state, listing(int(state.range(0)), Updates::NoSection));
}

void parse_with_every_installed_updated(benchmark::State &state)
{
    parseListing(state, listing(int(state.range(0)), Updates::FullSection));
}

// The rebuild after a rescan: the previous tree is cleared as part of it, as in use.
void rebuild(benchmark::State &state)
{
    const QByteArray &output = listing(int(state.range(0)));
    MainWindow window;
    window.show();
    window.finishScan(output);
    QApplication::processEvents();
    for (auto _ : state)
        window.finishScan(output);
    state.counters["packages"] = double(state.range(0));
}

// Keystrokes in the filter field of a shown tree of the listing, each with the view's layout
// and painting that follow it; the figure is the time per keystroke.
void typeIntoFilter(benchmark::State &state, const QStringList &texts)
{
    const QByteArray &output = listing(int(state.range(0)));
    MainWindow window;
    window.resize(1200, 800);
    window.show();
    window.finishScan(output);
    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("filterEdit"));
    edit->setText(texts.constLast());
    QApplication::processEvents();
    int next = 0;
    for (auto _ : state) {
        edit->setText(texts.at(next++ % texts.size()));
        QApplication::processEvents();
    }
    state.counters["packages"] = double(state.range(0));
}

// A word typed letter by letter and taken back again.
void filterTyping(benchmark::State &state)
{
    const QString word = QStringLiteral("google_apis-7");
    QStringList texts;
    for (int i = 1; i <= word.size(); ++i)
        texts << word.left(i);
    for (int i = word.size() - 1; i >= 0; --i)
        texts << word.left(i);
    typeIntoFilter(state, texts);
}

// The keystroke of that word that changes the most: in the synthetic listing of 100,000
// packages it hides, or shows again, some 60,000 groups of one package each below groups
// that stay shown.
void filterLargestChange(benchmark::State &state)
{
    typeIntoFilter(state, {QStringLiteral("google_apis-7"), QStringLiteral("google_apis-")});
}

} // namespace

BENCHMARK(parse)->Arg(1000)->Arg(2500)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(rebuild)->Arg(1000)->Arg(2500)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(parse_without_updates_section)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(parse_with_every_installed_updated)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(filterTyping)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(filterLargestChange)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows measured must not list an SDK of this machine.
    for (const char *name : {"ANDROID_SDK_HOME", "ANDROID_HOME", "ANDROID_SDK_ROOT"})
        qunsetenv(name);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
