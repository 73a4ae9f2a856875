// Speed of the card file in the window program, over a generated card file of 100,000 events in
// the settings folder: a saved chart opened until its wheel is painted, once the whole way a user
// goes (Ctrl+O, the dialog with its list and preview, a row chosen, "Открыть") and once only what
// follows "Открыть" (the set read, entered, computed and painted).
#include <QApplication>
#include <QTableWidget>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "CardChartSet.h"
#include "CardFileDialog.h"
#include "GeneratedCards.h"
#include "Orvex3Unit.h"
#include "SupermanWidget.h"
#include "BenchApplication.h"

namespace {

orvex::bench::TGeneratedCardFile& Generated() {
    static orvex::bench::TGeneratedCardFile cards(100000);
    return cards;
}

// The main window over the generated card file's folder (the installation's default settings).
std::unique_ptr<TForm1> OpenWindow() {
    qputenv("ORVEX_CONFIG_DIR", Generated().Dir.path().toLocal8Bit());
    qputenv("ORVEX_REGISTRY", ORVEX_REGISTRY_FILE);
    EnsureBenchApplication();
    auto form = std::make_unique<TForm1>();
    form->FormCreate_();
    form->show();
    QApplication::processEvents();
    return form;
}

void BM_CardFileOpenEntryUntilPainted(benchmark::State& state) {
    Generated();
    auto form = OpenWindow();
    // Chooses a different row of the list each time and presses "Открыть".
    int pick = 0;
    QTimer chooser;
    chooser.setInterval(0);
    QObject::connect(&chooser, &QTimer::timeout, [&pick] {
        auto* dlg = qobject_cast<orvex::TCardFileDialog*>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible()) return;
        auto* list = dlg->findChild<QTableWidget*>(QStringLiteral("lvCards"));
        list->selectRow(pick++ * 37 % list->rowCount());
        dlg->findChild<QPushButton*>(QStringLiteral("btnOpen"))->click();
    });
    chooser.start();
    QString before;
    for (auto _ : state) {
        form->mnCardFileClick();
        form->Man->repaint();  // the paint that renders the new wheel
        if (form->Man->Chart(1)->Family == before) {
            state.SkipWithError("no entry was opened");
            break;
        }
        before = form->Man->Chart(1)->Family;
    }
}
BENCHMARK(BM_CardFileOpenEntryUntilPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EnterSavedSetUntilPainted(benchmark::State& state) {
    Generated();
    auto form = OpenWindow();
    qint64 id = 1;
    for (auto _ : state) {
        auto set = Generated().File->Load(id);
        if (!set.Ok() || !orvex::EnterCardSet(form->Man->Model(), *set)) {
            state.SkipWithError("the set was not entered");
            break;
        }
        form->Man->RecomputeAspects();
        form->RefreshAll();
        form->Man->repaint();
        id = (id + 7919) % 100000 + 1;
    }
}
BENCHMARK(BM_EnterSavedSetUntilPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
