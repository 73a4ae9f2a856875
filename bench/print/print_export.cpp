// Speed of export: the chart page of a seven-chart set written as a PDF document and the wheel
// of the same set as an SVG drawing, each into a file of a temporary folder, with the
// installation's default settings (stars computed and shown), offscreen platform.
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include "ChartExport.h"
#include "Superman.h"

namespace {

QTemporaryDir& Dir() {
    static QTemporaryDir dir;
    return dir;
}

TManModel& SevenCharts() {
    static std::unique_ptr<TManModel> m;
    if (m) return *m;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ORVEX_CONFIG_DIR")) qputenv("ORVEX_CONFIG_DIR", Dir().path().toLocal8Bit());
    static int argc = 1;
    static char name[] = "bench_print_export";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    m = std::make_unique<TManModel>();
    m->SetFamily(1, QStringLiteral("Анна Петрова"));
    m->SetChartData(1, KindNatal, 1985, 6, 14, 9, 30, 0, 0, 55.75, 37.62, 4, QStringLiteral("Москва"), QString(), 1);
    for (int k = 2; k <= 7; ++k) {
        m->AddChart(k);
        m->SetChartData(k, k, 1990 + 5 * k, uint16_t(k), uint16_t(3 * k), 12, 0, 0, 0, 53.9, 27.6, 3,
                        QStringLiteral("Минск"), QString(), 0);
        m->Chart(k)->AspectsOn = true;
    }
    m->SetAspectMode(1 | 4);
    return *m;
}

void PdfPageSevenCharts(benchmark::State& state) {
    const TManModel& m = SevenCharts();
    const QString file = Dir().filePath(QStringLiteral("seven.pdf"));
    QString error;
    for (auto _ : state)
        if (!orvex::WriteChartPdf(m, file, {}, error)) state.SkipWithError(error.toUtf8().constData());
}
BENCHMARK(PdfPageSevenCharts)->Unit(benchmark::kMillisecond);

void SvgSevenCharts(benchmark::State& state) {
    const TManModel& m = SevenCharts();
    const QString file = Dir().filePath(QStringLiteral("seven.svg"));
    QString error;
    for (auto _ : state)
        if (!orvex::WriteWheelSvg(m, file, QSize(800, 800), error)) state.SkipWithError(error.toUtf8().constData());
}
BENCHMARK(SvgSevenCharts)->Unit(benchmark::kMillisecond);

}  // namespace
