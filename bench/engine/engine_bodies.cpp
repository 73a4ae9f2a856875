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

// The body is the program's code (101 Sun ... 110 Pluto): Mars and the Moon.
void BM_GetKoord(benchmark::State& state) {
    SetPath();
    const int code = static_cast<int>(state.range(0));
    const std::vector<double> jd = Instants();
    size_t i = 0;
    TBodyPos pos{};
    for (auto _ : state) {
        GetKoord(code, pos, jd[i++ % kInstants]);
        benchmark::DoNotOptimize(pos);
    }
}
BENCHMARK(BM_GetKoord)->Arg(105)->Arg(102);

// The same work done directly: swe_calc with flags 260 and 2308 at ET (ET computed beforehand).
void BM_SweCalcPair(benchmark::State& state) {
    SetPath();
    const int body = static_cast<int>(state.range(0)) - 101;
    std::vector<double> et = Instants();
    for (double& t : et) t += swe_deltat(t);
    size_t i = 0;
    double x[6], q[6];
    char err[256];
    for (auto _ : state) {
        const double t = et[i++ % kInstants];
        swe_calc(t, body, 260, x, err);
        swe_calc(t, body, 2308, q, err);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_SweCalcPair)->Arg(105)->Arg(102);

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
