// Speed of the place database: loading a generated 10,000-line "city.dbm" (Windows-1251, CR LF,
// corrections and references like the shipped file) and listing its names sorted, the zone of the
// last name in sorted order, and the shipped file when the build has one: loaded whole, and
// opened for the few look-ups of a command.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "MyCity.h"

using namespace orvex;

namespace {

QString RandomName(QRandomGenerator& rng) {
    static const QString upper = QString::fromUtf8("АБВГДЕЁЖЗИКЛМНОПРСТУФХЦЧШЭЮЯ");
    static const QString lower = QString::fromUtf8("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    QString s(upper[rng.bounded(upper.size())]);
    for (int n = 4 + rng.bounded(8); n > 0; --n) s += lower[rng.bounded(lower.size())];
    if (rng.bounded(5) == 0) s += QString::fromUtf8("-на-") + lower.mid(rng.bounded(20), 5);
    return s;
}

// A database file of n lines written into dir; returns its path.
QString WriteDatabase(const QTemporaryDir& dir, int n) {
    QRandomGenerator rng(2024);
    QStringList names, lines;
    for (int i = 0; i < n; ++i) names << RandomName(rng);
    for (int i = 0; i < n; ++i) {
        QString corrections;
        int year = 1900;
        for (int k = 1 + rng.bounded(5); k > 0; --k) {
            year += 1 + rng.bounded(25);
            corrections += QString("%1.%2.%3~%4|")
                               .arg(1 + rng.bounded(28), 2, 10, QChar('0'))
                               .arg(1 + rng.bounded(12), 2, 10, QChar('0'))
                               .arg(year)
                               .arg(rng.bounded(12));
        }
        const QString reference = rng.bounded(4) == 0 ? names[rng.bounded(n)] : QString();
        lines << names[i] + QString("=%1°%2'^%3°%4'^").arg(rng.bounded(180)).arg(rng.bounded(60))
                                 .arg(rng.bounded(90)).arg(rng.bounded(60)) +
                     corrections + '^' + reference + '^';
    }
    const QString path = dir.filePath("city.dbm");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QStringEncoder enc("windows-1251");
    f.write(enc.encode(lines.join("\r\n") + "\r\n"));
    return path;
}

void BM_LoadAndSort10000(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = WriteDatabase(dir, 10000);
    for (auto _ : state) {
        TMyCity db(path);
        benchmark::DoNotOptimize(db.GetNames().size());  // the names in sorted order
    }
}
BENCHMARK(BM_LoadAndSort10000)->Unit(benchmark::kMillisecond);

void BM_ZoneAtLastName10000(benchmark::State& state) {
    QTemporaryDir dir;
    const TMyCity db(WriteDatabase(dir, 10000));
    const QString last = db.GetNames().last();
    for (auto _ : state) benchmark::DoNotOptimize(db.ZoneAt(last, 2000, 6, 15));
}
BENCHMARK(BM_ZoneAtLastName10000)->Unit(benchmark::kMicrosecond);

void BM_FindUnknown10000(benchmark::State& state) {
    QTemporaryDir dir;
    TMyCity db(WriteDatabase(dir, 10000));
    const QString unknown = QString::fromUtf8("Несуществующее");
    for (auto _ : state) benchmark::DoNotOptimize(db.Find(unknown));
}
BENCHMARK(BM_FindUnknown10000)->Unit(benchmark::kMicrosecond);

// The shipped database of the build's data directory, when it is there: loaded and one place
// looked up (what "orvex place" and "orvex chart --place" do), and with the names in sorted
// order as the place dialog lists them.
void LoadShipped(benchmark::State& state, bool names) {
    const QString path = QStringLiteral(ORVEX_BUILD_DATA_DIR "/city.dbm");
    if (!QFileInfo(path).isFile()) {
        state.SkipWithError("no city.dbm in the build's data directory");
        return;
    }
    const QString moscow = QString::fromUtf8("Москва");
    int count = 0;
    for (auto _ : state) {
        TMyCity db(path);
        benchmark::DoNotOptimize(db.ZoneAt(moscow, 1990, 5, 15));
        count = names ? int(db.GetNames().size()) : db.Count();
        benchmark::DoNotOptimize(count);
    }
    state.counters["lines"] = count;
}
void BM_LoadShippedCityDbm(benchmark::State& state) { LoadShipped(state, false); }
BENCHMARK(BM_LoadShippedCityDbm)->Unit(benchmark::kMillisecond);
void BM_LoadShippedCityDbmWithSortedNames(benchmark::State& state) { LoadShipped(state, true); }
BENCHMARK(BM_LoadShippedCityDbmWithSortedNames)->Unit(benchmark::kMillisecond);

// What "orvex chart --date … --place Москва" asks of the shipped file: the start-up place's zone,
// then the place's stored name, its value and its zone on the date; the file is not split.
void BM_ShippedCommandLookUps(benchmark::State& state) {
    const QString path = QStringLiteral(ORVEX_BUILD_DATA_DIR "/city.dbm");
    if (!QFileInfo(path).isFile()) {
        state.SkipWithError("no city.dbm in the build's data directory");
        return;
    }
    const QString start = QString::fromUtf8("Минск"), moscow = QString::fromUtf8("Москва");
    for (auto _ : state) {
        TMyCity db(path);
        benchmark::DoNotOptimize(db.ZoneAt(start, 2026, 12, 13));
        const QString stored = db.StoredName(moscow);
        benchmark::DoNotOptimize(db.GetValue(stored).size());
        benchmark::DoNotOptimize(db.ZoneAt(stored, 1990, 5, 15));
    }
}
BENCHMARK(BM_ShippedCommandLookUps)->Unit(benchmark::kMillisecond);

}  // namespace
