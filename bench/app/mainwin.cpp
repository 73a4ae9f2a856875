// Speed of the window program, on the offscreen platform with the installation's default
// settings in a settings folder of its own: the whole start-up of "orvex" (process start, splash,
// place database, settings, start-up chart) until the wheel was painted once, and entering a
// chart's data until its wheel is painted.
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "Dlg_star.h"
#include "Orvex3Unit.h"
#include "SupermanWidget.h"
#include "BenchApplication.h"

namespace {

void BM_StartUpUntilFirstWheelPaint(benchmark::State& state) {
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORVEX_CONFIG_DIR"), config.path());
    env.insert(QStringLiteral("ORVEX_REGISTRY"), QStringLiteral(ORVEX_REGISTRY_FILE));
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ORVEX_EXE), {QStringLiteral("--quit-after-paint")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            state.SkipWithError("orvex --quit-after-paint failed");
            break;
        }
    }
}
BENCHMARK(BM_StartUpUntilFirstWheelPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// "Изменить данные" for chart 1 answered with OK at once, until the new wheel is painted: the
// dialog shown and closed, the chart and the aspects recomputed, the wheel rendered. The main
// window runs in this process over a settings folder of its own.
void BM_EditChartDataOkUntilPainted(benchmark::State& state) {
    QTemporaryDir config;
    qputenv("ORVEX_CONFIG_DIR", config.path().toLocal8Bit());
    qputenv("ORVEX_REGISTRY", ORVEX_REGISTRY_FILE);
    EnsureBenchApplication();
    TForm1 form;
    form.FormCreate_();
    form.show();
    QApplication::processEvents();
    // Presses OK in the event data dialog as soon as it is shown.
    QTimer ok;
    ok.setInterval(0);
    QObject::connect(&ok, &QTimer::timeout, [&form] {
        if (auto* dlg = form.StartDialog(); dlg && dlg->isVisible()) dlg->accept();
    });
    ok.start();
    for (auto _ : state) {
        if (!form.EditChartData(1, KindNatal, QStringLiteral("Редактирование данных"), 8)) {
            state.SkipWithError("the dialog was not accepted");
            break;
        }
        form.Man->repaint();  // the paint that renders the new wheel
    }
}
BENCHMARK(BM_EditChartDataOkUntilPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
