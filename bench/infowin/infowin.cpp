// RefreshAll with every information window open (planets, houses, other objects and stars with
// all their columns, the date window, the chronocrators) and seven charts, on the offscreen
// platform over the installation's default settings. Stepping a chart's moment ends in such a
// refresh, so it must stay well below a frame. Variants: the shown chart moved before each
// refresh, each window alone, the parts of the date window, and the refresh with the repaint.
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "InfoWindows.h"
#include "Orvex3Unit.h"
#include "SupermanWidget.h"
#include "winKoordOtherPl.h"
#include "BenchApplication.h"

namespace {

// Numbers of the windows to open; 0 stands for all of them.
struct TSevenCharts {
    explicit TSevenCharts(int Only = 0) {
        qputenv("ORVEX_CONFIG_DIR", Config.path().toLocal8Bit());
        qputenv("ORVEX_REGISTRY", ORVEX_REGISTRY_FILE);
        EnsureBenchApplication();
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
        for (int n : {1, 2, 4, 5, 50})
            if (Only == 0 || Only == n) Form->OpenInfoWindow(n);
        Form->SetActiveChart(2);  // opens the chronocrators
        if (Only != 0 && Only != 73) Form->findChild<QWidget*>(QStringLiteral("fHronoCrator"))->close();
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

// Stepping the shown chart's moment: each refresh follows a new moment of chart 2 (moved by a
// minute, not timed), so every window computes again.
void BM_RefreshAllAfterTheShownChartMoved(benchmark::State& state) {
    TSevenCharts s;
    int minute = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++minute;
        s.Form->Man->SetChartData(2, KindTransit, 2006, 2, 6, uint16_t(10 + minute / 60 % 12), uint16_t(minute % 60), 0,
                                  0, 55.75, 37.62, 3.0, QStringLiteral("Москва"), QString(), 0);
        state.ResumeTiming();
        s.Form->RefreshAll();
    }
}
BENCHMARK(BM_RefreshAllAfterTheShownChartMoved)->Unit(benchmark::kMillisecond);

// Each window alone, by its number.
void BM_RefreshAllOneWindow(benchmark::State& state) {
    TSevenCharts s(int(state.range(0)));
    for (auto _ : state) s.Form->RefreshAll();
}
BENCHMARK(BM_RefreshAllOneWindow)->Arg(1)->Arg(2)->Arg(4)->Arg(5)->Arg(50)->Arg(73)->Unit(benchmark::kMillisecond);

// What the date window asks the model and the engine for, each part alone (chart 2).
void BM_DateWindowPart(benchmark::State& state) {
    TSevenCharts s(1);
    const TManModel& m = s.Form->Man->Model();
    const TChartRec& c = *m.Chart(2);
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: { TMomentRec t{}; QString g; m.NextEclipse(2, t, g); break; }
        case 1: benchmark::DoNotOptimize(m.SolarDayText(2)); break;
        case 2: benchmark::DoNotOptimize(m.LunarDayText(2)); break;
        case 3: { TKalendarRec k{}; Kalendar(c.Moment, c.Place, k); break; }
        case 4: benchmark::DoNotOptimize(m.WeekdayText(2)); break;
        }
    }
    static const char* const names[] = {"NextEclipse", "SolarDayText", "LunarDayText", "Kalendar", "WeekdayText"};
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_DateWindowPart)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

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
