// Speed of the wheel: a full render into the off-screen image of one chart and of seven charts
// with their fixed stars, a paint that only copies the image, and the picture of a copy of the
// chart set drawn without a widget (what the PNG file holds). 800 x 800 pixels, the
// installation's default settings (stars computed and shown), offscreen platform.
#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include "MomentStep.h"
#include "SupermanWidget.h"
#include "WheelPicture.h"
#include "BenchApplication.h"

namespace {

constexpr int kSize = 800;

void EnsureApp() {
    if (QCoreApplication::instance()) return;
    // A settings folder of its own, filled from the installation's defaults on first use.
    static QTemporaryDir config;
    if (qEnvironmentVariableIsEmpty("ORVEX_CONFIG_DIR")) qputenv("ORVEX_CONFIG_DIR", config.path().toLocal8Bit());
    EnsureBenchApplication();
}

// A natal chart and, when asked, six further charts of different kinds and moments.
std::unique_ptr<TMan> MakeWheel(int charts) {
    EnsureApp();
    auto w = std::make_unique<TMan>();
    w->resize(kSize, kSize);
    w->SetWheelRect({0, 0, kSize, kSize});
    w->SetChartData(1, KindNatal, 1985, 6, 14, 9, 30, 0, 0, 55.75, 37.62, 4, QStringLiteral("Москва"),
                    QStringLiteral("Гороскоп рождения"), 0);
    for (int k = 2; k <= charts; ++k) {
        w->AddChart(k);
        w->SetChartData(k, k, 1990 + 5 * k, uint16_t(k), uint16_t(3 * k), 12, 0, 0, 0, 53.9, 27.6, 3,
                        QStringLiteral("Минск"), QString(), 0);
        w->Chart(k)->AspectsOn = true;  // as the main window does when it adds a chart
    }
    w->SetAspectMode(1 | 4);
    return w;
}

void FullRender(benchmark::State& state) {
    const auto w = MakeWheel(int(state.range(0)));
    std::size_t stars = 0;
    for (int k = 1; k <= w->VisibleChartCount(); ++k) stars += w->Chart(k)->Stars.size();
    for (auto _ : state) {
        w->SetNeedsRedraw(true);
        benchmark::DoNotOptimize(w->RenderIfNeeded());
    }
    state.counters["charts"] = double(w->VisibleChartCount());
    state.counters["stars"] = double(stars);
    state.counters["aspects"] = double(w->Model().Aspects.size());
}
BENCHMARK(FullRender)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

void PaintCopyOnly(benchmark::State& state) {
    const auto w = MakeWheel(7);
    QImage screen(kSize, kSize, QImage::Format_RGB32);
    {
        QPainter p(&screen);
        w->Paint(p);  // the one render
    }
    for (auto _ : state) {
        QPainter p(&screen);
        w->Paint(p);
    }
}
BENCHMARK(PaintCopyOnly)->Unit(benchmark::kMicrosecond);

// The picture of the chart set's copy: laid out for the image and drawn into it (no widget).
void PictureImage(benchmark::State& state) {
    const auto w = MakeWheel(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WheelImage(w->Model(), QSize(kSize, kSize), w->BitmapFont(), Qt::lightGray));
}
BENCHMARK(PictureImage)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

// One press of the stepping key: the chart moved a minute (alternately on and back, so that the
// stars stay those of the same sky), its dependants, stars and aspects computed again, and the
// wheel rendered into the off-screen image. Arg 1: a natal chart; 7: chart 1 of seven charts,
// so that the six further charts follow it.
void StepAndRender(benchmark::State& state) {
    const auto w = MakeWheel(int(state.range(0)));
    w->RenderIfNeeded();
    int direction = 1;
    for (auto _ : state) {
        orvex::StepChartMoment(w->Model(), 1, {1, orvex::TStepUnit::Minute}, direction);
        direction = -direction;
        benchmark::DoNotOptimize(w->RenderIfNeeded());
    }
    state.counters["stars"] = double(w->Chart(1)->Stars.size());
}
BENCHMARK(StepAndRender)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace
