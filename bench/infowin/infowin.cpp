// RefreshAll with every information window open (planets, houses, other objects and stars with
// all their columns, the date window, the chronocrators) and seven charts, on the offscreen
// platform over the installation's default settings. Stepping a chart's moment ends in such a
// refresh, so it must stay well below a frame. The second variant includes the windows' repaint.
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "InfoWindows.h"
#include "Orvex3Unit.h"
#include "SupermanWidget.h"
#include "winKoordOtherPl.h"

namespace {

struct TSevenCharts {
    TSevenCharts() {
        qputenv("ORVEX_CONFIG_DIR", Config.path().toLocal8Bit());
        qputenv("ORVEX_REGISTRY", ORVEX_REGISTRY_FILE);
        if (!QCoreApplication::instance()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            static int argc = 1;
            static char name[] = "bench_infowin";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
        orvex::RegisterInfoWindows();
        Form = std::make_unique<TForm1>();
        Form->FormCreate_();
        Form->show();
        for (int k = 2; k <= 7; ++k) {
            Form->AddChartOfKind(KindTransit);
            Form->Man->SetChartData(k, KindTransit, 2000 + 3 * k, uint16_t(k), uint16_t(3 * k), 10, 0, 0, 0, 55.75,
                                    37.62, 3.0, QStringLiteral("Москва"), QString(), 0);
        }
        Form->Man->RecomputeAspects();
        for (int n : {1, 2, 4, 5, 50}) Form->OpenInfoWindow(n);
        Form->SetActiveChart(2);
        for (auto* w : Form->findChildren<TwinKoord*>()) w->SetColumnFlags(31);
        QApplication::processEvents();
    }
    QTemporaryDir Config;
    std::unique_ptr<TForm1> Form;
};

void BM_RefreshAllSevenChartsEveryWindow(benchmark::State& state) {
    TSevenCharts s;
    if (s.Form->OpenInfoWindowNumbers().size() != 6) state.SkipWithError("not every window is open");
    for (auto _ : state) s.Form->RefreshAll();
}
BENCHMARK(BM_RefreshAllSevenChartsEveryWindow)->Unit(benchmark::kMillisecond);

void BM_RefreshAllAndRepaintWindows(benchmark::State& state) {
    TSevenCharts s;
    const auto windows = s.Form->findChildren<TFormCtrlF4*>();
    for (auto _ : state) {
        s.Form->RefreshAll();
        for (auto* w : windows) w->repaint();
    }
}
BENCHMARK(BM_RefreshAllAndRepaintWindows)->Unit(benchmark::kMillisecond);

}  // namespace
