// Speed of export: the chart page of a seven-chart set written as a PDF document and the wheel
// of the same set as an SVG drawing and as a PNG picture (the natal chart alone too), each into
// a file of a temporary folder, with the installation's default settings (stars computed and
// shown), offscreen platform; and the PNG encoder alone on those pictures.
#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include "ChartExport.h"
#include "GlyphFont.h"
#include "PngEncoder.h"
#include "Superman.h"
#include "WheelPicture.h"

namespace {

QTemporaryDir& Dir() {
    static QTemporaryDir dir;
    return dir;
}

void EnsureApp() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ORVEX_CONFIG_DIR")) qputenv("ORVEX_CONFIG_DIR", Dir().path().toLocal8Bit());
    static int argc = 1;
    static char name[] = "bench_print_export";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

std::unique_ptr<TManModel> Natal() {
    EnsureApp();
    auto m = std::make_unique<TManModel>();
    m->SetFamily(1, QStringLiteral("Анна Петрова"));
    m->SetChartData(1, KindNatal, 1985, 6, 14, 9, 30, 0, 0, 55.75, 37.62, 4, QStringLiteral("Москва"), QString(), 1);
    return m;
}

const TManModel& NatalChart() {
    static const std::unique_ptr<TManModel> m = Natal();
    return *m;
}

TManModel& SevenCharts() {
    static std::unique_ptr<TManModel> m;
    if (m) return *m;
    m = Natal();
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

// The wheel drawn into an 800 x 800 image and written as a PNG file. Arg 1: the natal chart;
// 7: the seven-chart set. The counter is the file's size.
void Png(benchmark::State& state) {
    const TManModel& m = state.range(0) == 1 ? NatalChart() : SevenCharts();
    const QString file = Dir().filePath(QStringLiteral("wheel.png"));
    QString error;
    for (auto _ : state)
        if (!orvex::WriteWheelPng(m, file, QSize(800, 800), Qt::lightGray, error))
            state.SkipWithError(error.toUtf8().constData());
    state.counters["bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(Png)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

// The encoder alone: the 800 x 800 wheel (Arg as above) written into memory. The encoder works
// in the picture's own memory, so each round gets a fresh copy, made outside the timing.
void PngEncoder(benchmark::State& state) {
    const TManModel& m = state.range(0) == 1 ? NatalChart() : SevenCharts();
    const QImage image = WheelImage(m, QSize(800, 800), GlyphFont::Font(m.AstroFontSize), Qt::lightGray);
    QBuffer buffer;
    for (auto _ : state) {
        state.PauseTiming();
        QImage copy = image.copy();
        buffer.close();
        buffer.setData(QByteArray());
        buffer.open(QIODevice::WriteOnly);
        state.ResumeTiming();
        if (!orvex::WritePng(std::move(copy), buffer)) state.SkipWithError("the device refused the data");
    }
    state.counters["bytes"] = double(buffer.data().size());
}
BENCHMARK(PngEncoder)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace
