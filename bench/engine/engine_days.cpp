// Cost of the day-counting exports for one moment (MoonDay, Kalendar, SolarDay) and of the
// twelve cusps of one chart in a quadrant system (Placidus) and in the sunrise system 3.
// Each iteration takes another moment so that nothing is reused between iterations.
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "sferon.h"

namespace {

constexpr int kMoments = 512;

// The ephemeris path as the program sets it (the sunrise houses ask the Sun with default flags).
void SetPath() {
    const char* dir = std::getenv("ORVEX_DATA_DIR");
    swe_set_ephe_path(const_cast<char*>(dir ? dir : "/usr/share/libswe/ephe"));
}

const TPlaceRec& Moscow() {
    static const TPlaceRec p = [] {
        TPlaceRec r{};
        r.TimeZone = 3;
        r.Latitude = 55.75;
        r.Longitude = 37.62;
        return r;
    }();
    return p;
}

// Moments about 11.3 days apart from 1950 on, at varied clock times, in Moscow time.
std::vector<TMomentRec> Moments() {
    SetPath();
    std::vector<TMomentRec> m(kMoments);
    for (int i = 0; i < kMoments; ++i) {
        const double localJd = 2433282.5 + i * 11.31 + (i % 24) / 24.0;
        Julian_Data(0, m[i], localJd);
        m[i].JD = localJd - Moscow().TimeZone / 24;
    }
    return m;
}

void BM_MoonDay(benchmark::State& state) {
    const std::vector<TMomentRec> m = Moments();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(MoonDay(m[i++ % kMoments], Moscow()));
}
BENCHMARK(BM_MoonDay)->Unit(benchmark::kMicrosecond);

void BM_Kalendar(benchmark::State& state) {
    const std::vector<TMomentRec> m = Moments();
    size_t i = 0;
    TKalendarRec r{};
    for (auto _ : state) {
        Kalendar(m[i++ % kMoments], Moscow(), r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Kalendar)->Unit(benchmark::kMicrosecond);

void BM_SolarDay(benchmark::State& state) {
    const std::vector<TMomentRec> m = Moments();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(SolarDay(m[i++ % kMoments], Moscow()));
}
BENCHMARK(BM_SolarDay)->Unit(benchmark::kMicrosecond);

// The twelve cusps of one chart, asked one by one as the chart model does.
void BM_TwelveCusps(benchmark::State& state) {
    const int system = static_cast<int>(state.range(0));
    const std::vector<TMomentRec> m = Moments();
    size_t i = 0;
    for (auto _ : state) {
        const double jd = m[i++ % kMoments].JD;
        for (int cusp = 201; cusp <= 212; ++cusp)
            benchmark::DoNotOptimize(GetHouse(Moscow(), cusp, system, jd));
    }
}
BENCHMARK(BM_TwelveCusps)->Arg(2)->ArgName("Placidus")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwelveCusps)->Arg(3)->ArgName("system3")->Unit(benchmark::kMicrosecond);

}  // namespace
