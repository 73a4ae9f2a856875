// Enumerating the whole star catalogue with fixstar (numbers 1, 2, ... until not found), as the
// chart model does for every chart, against a scan of the in-memory catalogue of Swiss
// Ephemeris (swe_fixstar2) and against the line-by-line look-up (swe_fixstar) that re-reads
// the file on every call. One iteration is one whole catalogue at a new instant.
#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <swephexp.h>

#include "sferon.h"

namespace {

void SetPath() {
    const char* dir = std::getenv("ORVEX_DATA_DIR");
    swe_set_ephe_path(const_cast<char*>(dir ? dir : "/usr/share/libswe/ephe"));
}

void BM_FixstarEnumeration(benchmark::State& state) {
    SetPath();
    double jd = 2451545.0;
    int stars = 0;
    for (auto _ : state) {
        jd += 1.37;
        for (int n = 1;; ++n) {
            char name[SFERON_STAR_NAME_SIZE];
            std::snprintf(name, sizeof name, "%d", n);
            TBodyPos p{};
            fixstar(name, p, jd);
            if (p.Lon == -1.0) break;
            benchmark::DoNotOptimize(p);
            stars = n;
        }
    }
    state.counters["stars"] = stars;
}
BENCHMARK(BM_FixstarEnumeration)->Unit(benchmark::kMillisecond);

void Scan(benchmark::State& state, bool inMemory) {
    SetPath();
    double jd = 2451545.0;
    int stars = 0;
    for (auto _ : state) {
        jd += 1.37;
        for (int n = 1;; ++n) {
            char name[SE_MAX_STNAME + 1], err[256];
            std::snprintf(name, sizeof name, "%d", n);
            double x[6];
            const int32_t r = inMemory ? swe_fixstar2(name, jd, SEFLG_MOSEPH, x, err)
                                       : swe_fixstar(name, jd, SEFLG_MOSEPH, x, err);
            if (r < 0) break;
            benchmark::DoNotOptimize(x);
            stars = n;
        }
    }
    state.counters["stars"] = stars;
}

void BM_SweFixstar2Scan(benchmark::State& state) { Scan(state, true); }
BENCHMARK(BM_SweFixstar2Scan)->Unit(benchmark::kMillisecond);

void BM_SweFixstarFileScan(benchmark::State& state) { Scan(state, false); }
BENCHMARK(BM_SweFixstarFileScan)->Unit(benchmark::kMillisecond);

}  // namespace
