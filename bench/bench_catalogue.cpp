// Speed of reading a listing and of the whole tree rebuild, at growing listing sizes.
#include "app/mainwindow.h"
#include "catalogue/packagelisting.h"
#include "syntheticlisting.h"

#include <QApplication>
#include <QMap>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

const QByteArray &listing(int packages)
{
    static QMap<int, QByteArray> cache;
    auto found = cache.find(packages);
    if (found == cache.end())
        found = cache.insert(packages, syntheticListing(packages));
    return *found;
}

void parse(benchmark::State &state)
{
    const QByteArray &output = listing(int(state.range(0)));
    for (auto _ : state) {
        PackageList packages = parsePackageListing(output);
        benchmark::DoNotOptimize(packages.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * output.size());
    state.counters["packages"] = double(state.range(0));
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
