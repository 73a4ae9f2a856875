// Speed of the place dialog's incremental search over the shipped "city.dbm" (26 602 names):
// one keystroke typed into the place field (the list selection, and on a full name the place
// with its corrections shown), and the index look-up alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "City.h"
#include "MyCity.h"
#include "PlaceIndex.h"
#include "BenchApplication.h"

using namespace orvex;

namespace {

TMyCity& Shipped() {
    static TMyCity* db = [] {
        EnsureBenchApplication();
        return new TMyCity(QStringLiteral(ORVEX_BUILD_DATA_DIR "/city.dbm"));
    }();
    return *db;
}

void Key(QWidget* w, Qt::Key key, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, w, key, text, Qt::NoModifier);
}

// One keystroke per iteration: "москва" typed letter by letter, then taken back with Backspace,
// over and over; each keystroke is answered by the search (a prefix selects a row, the full name
// shows the place with its corrections).
void BM_PlaceDialogKeystroke(benchmark::State& state) {
    TFormSity form(Shipped());
    form.show();
    const QString word = QString::fromUtf8("москва");
    int step = 0;
    for (auto _ : state) {
        if (step < word.size()) Key(form.EdPlace, Qt::Key_unknown, QString(word[step]));
        else Key(form.EdPlace, Qt::Key_Backspace, QString());
        step = (step + 1) % (2 * word.size());
    }
}
BENCHMARK(BM_PlaceDialogKeystroke)->Unit(benchmark::kMillisecond);

void BM_PlaceIndexPrefix(benchmark::State& state) {
    const TPlaceIndex index(Shipped().GetNames());
    const QString prefixes[] = {QString::fromUtf8("м"), QString::fromUtf8("мос"), QString::fromUtf8("москв"),
                                QStringLiteral("new"), QString::fromUtf8("яя")};
    for (auto _ : state)
        for (const QString& p : prefixes) benchmark::DoNotOptimize(index.PrefixRow(p));
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_PlaceIndexPrefix);

void BM_PlaceDialogCreate(benchmark::State& state) {
    Shipped();
    for (auto _ : state) {
        TFormSity form(Shipped());
        benchmark::DoNotOptimize(&form);
    }
}
BENCHMARK(BM_PlaceDialogCreate)->Unit(benchmark::kMillisecond);

}  // namespace
