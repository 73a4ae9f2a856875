// Speed of the chart model with the shipped settings: one natal chart entered with everything
// it triggers (positions, houses, day/night, lots, the full star scan, aspects, the copy into
// row 0), a set of seven charts recomputed after chart 1 changed, and the whole "orvex chart"
// process for one chart (start-up included), spawned from the built program.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

#include "Superman.h"

namespace {

// A settings folder of the benchmark's own, filled from the installation's defaults on first
// use; the data directory comes from the build's registry file beside the executable.
QTemporaryDir& ConfigDir() {
    static QTemporaryDir dir;
    qputenv("ORVEX_CONFIG_DIR", dir.path().toLocal8Bit());
    return dir;
}

void EnterNatal(TManModel& m, int minute) {
    m.SetChartData(1, KindNatal, 1990, 5, 15, 14, uint16_t(minute % 60), 0, 0, 55.7522, 37.6156, 4.0,
                   "Москва", "", 0);
}

void BM_SetChartDataNatal(benchmark::State& state) {
    ConfigDir();
    TManModel m;
    int minute = 0;
    for (auto _ : state) {
        EnterNatal(m, ++minute);
        benchmark::DoNotOptimize(m.Aspects.size());
    }
    state.counters["stars"] = double(m.Chart(1)->Stars.size());
    state.counters["aspects"] = double(m.Aspects.size());
}
BENCHMARK(BM_SetChartDataNatal)->Unit(benchmark::kMillisecond);

void BM_SevenChartsAfterChartOneChanged(benchmark::State& state) {
    ConfigDir();
    TManModel m;
    EnterNatal(m, 0);
    m.SetChartData(2, KindTransit, 2020, 1, 1, 12, 0, 0, 0, 55.7522, 37.6156, 3.0, "Москва", "", 0);
    for (int kind = 3; kind <= 7; ++kind)
        m.SetChartData(kind, kind, 2000 + kind, 6, 1, 12, 0, 0, 0, 55.7522, 37.6156, 4.0, "Москва", "", 0);
    for (int r = 2; r <= 7; ++r) m.Chart(r)->AspectsOn = true;
    m.SetAspectMode(4 | 2 | 1);
    int minute = 0;
    for (auto _ : state) {
        EnterNatal(m, ++minute);
        m.RecomputeOtherCharts(1);
        benchmark::DoNotOptimize(m.Aspects.size());
    }
    state.counters["charts"] = m.VisibleChartCount();
    state.counters["aspects"] = double(m.Aspects.size());
}
BENCHMARK(BM_SevenChartsAfterChartOneChanged)->Unit(benchmark::kMillisecond);

// The program beside this benchmark, started as a user would: process start, library binding,
// settings, the place database, the start-up charts, the chart asked for, and the JSON.
void BM_ChartCommandProcess(benchmark::State& state) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const QString program = QString::fromStdString((self.parent_path() / "orvex").string());
    const QStringList args = {"chart", "--date", "1990-05-15", "--time", "14:30", "--place", "Москва",
                              "--config-dir", ConfigDir().path()};
    for (auto _ : state) {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            state.SkipWithError("orvex chart failed");
            break;
        }
        benchmark::DoNotOptimize(p.readAllStandardOutput().size());
    }
}
BENCHMARK(BM_ChartCommandProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
