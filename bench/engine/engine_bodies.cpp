// Cost of GetKoord for a planet against the two Swiss Ephemeris calls it makes, and of the
// sidereal time. Each iteration takes a new instant so that no result is reused from a cache.
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "sferon.h"

namespace {

void SetPath() {
    const char* dir = std::getenv("ORVEX_DATA_DIR");
    swe_set_ephe_path(const_cast<char*>(dir ? dir : "/usr/share/libswe/ephe"));
}

constexpr int kInstants = 4096;

std::vector<double> Instants() {
    std::vector<double> jd(kInstants);
    for (int i = 0; i < kInstants; ++i) jd[i] = 2415020.5 + i * 17.371;
    return jd;
}

void BM_GetKoordMars(benchmark::State& state) {
    SetPath();
    const std::vector<double> jd = Instants();
    size_t i = 0;
    TBodyPos pos{};
    for (auto _ : state) {
        GetKoord(105, pos, jd[i++ % kInstants]);
        benchmark::DoNotOptimize(pos);
    }
}
BENCHMARK(BM_GetKoordMars);

// The same work done directly: swe_calc with flags 260 and 2308 at ET (ET computed beforehand).
void BM_SweCalcPairMars(benchmark::State& state) {
    SetPath();
    std::vector<double> et = Instants();
    for (double& t : et) t += swe_deltat(t);
    size_t i = 0;
    double x[6], q[6];
    char err[256];
    for (auto _ : state) {
        const double t = et[i++ % kInstants];
        swe_calc(t, SE_MARS, 260, x, err);
        swe_calc(t, SE_MARS, 2308, q, err);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_SweCalcPairMars);

void BM_GetKoordMoon(benchmark::State& state) {
    SetPath();
    const std::vector<double> jd = Instants();
    size_t i = 0;
    TBodyPos pos{};
    for (auto _ : state) {
        GetKoord(102, pos, jd[i++ % kInstants]);
        benchmark::DoNotOptimize(pos);
    }
}
BENCHMARK(BM_GetKoordMoon);

void BM_SweCalcPairMoon(benchmark::State& state) {
    SetPath();
    std::vector<double> et = Instants();
    for (double& t : et) t += swe_deltat(t);
    size_t i = 0;
    double x[6], q[6];
    char err[256];
    for (auto _ : state) {
        const double t = et[i++ % kInstants];
        swe_calc(t, SE_MOON, 260, x, err);
        swe_calc(t, SE_MOON, 2308, q, err);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_SweCalcPairMoon);

// A tabulated point: finding the table file in the ephemeris path on every call (here the path
// has no table file, so the answer is "not available" after the search).
void BM_GetKoordTabulatedPoint(benchmark::State& state) {
    SetPath();
    const std::vector<double> jd = Instants();
    size_t i = 0;
    TBodyPos pos{};
    for (auto _ : state) {
        GetKoord(118, pos, 2430000.5 + (i++ % 1000));
        benchmark::DoNotOptimize(pos);
    }
}
BENCHMARK(BM_GetKoordTabulatedPoint);

void BM_Sidtime(benchmark::State& state) {
    SetPath();
    const std::vector<double> jd = Instants();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(sidtime(jd[i++ % kInstants]));
}
BENCHMARK(BM_Sidtime);

}  // namespace
