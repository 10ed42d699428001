// The licence page's answer to one decision, among 100 to 10,000 pending licences: a row
// selected and accepted or declined, with the view's updates that follow. The licences come
// from the stand-in tool, as the page reads them, once for each count.
#include "changes/applychangeswizard.h"

#include "fakesdk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// A wizard on its licence page, with that many licences listed.
struct LicencePageOf
{
    explicit LicencePageOf(int count)
        : wizard(sdk.root(), {},
                 {PackageInfo{QStringLiteral("extras;vendor;package-0"),
                              QStringLiteral("Package 0"), QStringLiteral("1"), false}})
    {
        QString catalogue;
        for (int i = 0; i < count; ++i)
            catalogue += QStringLiteral("0\t0\t0\textras;vendor;package-%1\t1\tPackage %1\t\t"
                                        "licence-%1\n")
                             .arg(i);
        sdk.setCatalogue(catalogue);
        sdk.setControl(QStringLiteral("licences"), QStringLiteral("1"));
        wizard.show();
        wizard.findChild<QCheckBox *>(QStringLiteral("acceptCheck"))->click();
        wizard.button(QWizard::NextButton)->click();
        list = wizard.findChild<QListWidget *>(QStringLiteral("licenceList"));
        auto *reading = wizard.findChild<QProgressBar *>(QStringLiteral("readingBar"));
        listed = QTest::qWaitFor(
            [&] { return !reading->isVisibleTo(&wizard) && list->count() == count; }, 600000);
        choices[0] = wizard.findChild<QRadioButton *>(QStringLiteral("acceptLicence"));
        choices[1] = wizard.findChild<QRadioButton *>(QStringLiteral("declineLicence"));
    }

    FakeSdk sdk;
    ApplyChangesWizard wizard;
    QListWidget *list = nullptr;
    QAbstractButton *choices[2] = {};
    bool listed = false;
    qint64 decisions = 0;
};

// Made once for each count, gone before the application is.
std::map<int, std::unique_ptr<LicencePageOf>> pages;

void licenceDecision(benchmark::State &state)
{
    const int count = int(state.range(0));
    auto &page = pages[count];
    if (!page)
        page = std::make_unique<LicencePageOf>(count);
    if (!page->listed) {
        state.SkipWithError("the licence page did not list the licences");
        return;
    }
    QApplication::processEvents();
    for (auto _ : state) {
        // Every row in turn, accepted and declined by turns, each the other way on the next
        // round: every click changes a choice, and about half the licences stand declined.
        page->list->setCurrentRow(int(page->decisions % count));
        page->choices[(page->decisions + page->decisions / count) % 2]->click();
        QApplication::processEvents();
        ++page->decisions;
    }
    state.counters["licences"] = double(count);
}

} // namespace

BENCHMARK(licenceDecision)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pages.clear();
    return 0;
}
