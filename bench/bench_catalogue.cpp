// Speed of reading a listing and of the whole tree rebuild, at growing listing sizes; and
// of reading one whose updates the parser works out itself or reads from a long section.
#include "app/mainwindow.h"
#include "catalogue/packagelisting.h"
#include "syntheticlisting.h"

#include <QApplication>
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

} // namespace

BENCHMARK(parse)->Arg(1000)->Arg(2500)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(rebuild)->Arg(1000)->Arg(2500)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(parse_without_updates_section)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(parse_with_every_installed_updated)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("ANDROID_SDK_HOME");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
