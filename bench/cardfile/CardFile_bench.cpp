// The card file at the size of a large practice: 100,000 events in a generated file. Measures a
// search keystroke as the dialog runs it (at most 500 rows), loading one set, and importing
// 10,000 CSV rows into a fresh file.
#include <memory>
#include <random>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "CardFile.h"
#include "CardImport.h"
#include "CardValues.h"
#include "GeneratedCards.h"

using namespace orvex;
using namespace orvex::bench;

namespace {

TGeneratedCardFile& BigFile() {
    static TGeneratedCardFile f(100000);
    return f;
}

void BM_SearchKeystroke(benchmark::State& state, const char* query) {
    TCardFile& f = *BigFile().File;
    const QString q = QString::fromUtf8(query);
    size_t rows = 0;
    for (auto _ : state) {
        auto r = f.Search(q, 500);
        if (!r.Ok()) state.SkipWithError(r.Error().toStdString().c_str());
        rows = r->size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK_CAPTURE(BM_SearchKeystroke, empty, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, one_letter, "и")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, two_letters, "ив")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, three_letters, "ива")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, name_and_given, "иванова ал")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, place, "ростов")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, note_word, "ректиф")->Unit(benchmark::kMillisecond);

// Opening the card file as each Ctrl+O and each command does, integrity check included.
void BM_OpenFile(benchmark::State& state) {
    const QString path = BigFile().File->Path();
    for (auto _ : state) {
        auto r = TCardFile::Open(path);
        if (!r.Ok()) state.SkipWithError(r.Error().toStdString().c_str());
    }
}
BENCHMARK(BM_OpenFile)->Unit(benchmark::kMillisecond);

void BM_LoadSet(benchmark::State& state) {
    TCardFile& f = *BigFile().File;
    qint64 id = 1;
    for (auto _ : state) {
        auto r = f.Load(id);
        if (!r.Ok()) state.SkipWithError(r.Error().toStdString().c_str());
        id = (id + 7919) % 100000 + 1;
    }
}
BENCHMARK(BM_LoadSet)->Unit(benchmark::kMicrosecond);

void BM_Import10000Rows(benchmark::State& state) {
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("in.csv"));
    {
        std::mt19937 rng(29);
        QString text = CardCsvColumns().join(QLatin1Char(',')) + QLatin1Char('\n');
        for (int i = 0; i < 10000; ++i) {
            const TCardEvent e = RandomSet(rng).Charts.front().Event;
            text += QStringLiteral(",1,0,%1,%2,%3,%4,%5,новый,%6,%7,%8,%9,2,1,2,%10\n")
                        .arg(e.Name, CardSexText(e.Sex), e.Topic, CardDateText(e.Year, e.Month, e.Day),
                             CardTimeText(e.Hour, e.Minute, e.Second), CardNumberText(e.Zone), e.Place,
                             CardNumberText(e.Latitude), CardNumberText(e.Longitude))
                        .arg(e.Notes);
        }
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
    }
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = dir.filePath(QStringLiteral("import%1.sqlite").arg(n++));
        auto file = TCardFile::Open(path);
        state.ResumeTiming();
        auto r = ImportCards(**file, csv);
        if (!r.Ok() || r->Imported != 10000) state.SkipWithError("import failed");
        state.PauseTiming();
        file->reset();
        QFile::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Import10000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
