// Enumerating the whole star catalogue with fixstar (numbers 1, 2, ... until not found), against
// a scan of the in-memory catalogue of Swiss Ephemeris (swe_fixstar2) and against the
// line-by-line look-up (swe_fixstar) that re-reads the file on every call. One iteration is one
// whole catalogue at a new instant. Then what a process pays for the stars of its first chart:
// reading the catalogue file, alone and with the windows of every star and the exact positions
// of one star in forty (about as many as a chart needs).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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

// A copy of the shipped catalogue in a folder of its own, made the ephemeris path; Touch gives
// the file a new time, so that the next look-up that checks the file reads it again.
class CatalogueCopy {
public:
    CatalogueCopy() {
        const char* dir = std::getenv("ORVEX_DATA_DIR");
        dir_ = std::filesystem::temp_directory_path() / ("orvex_bench_stars_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::copy_file(std::string(dir ? dir : "/usr/share/libswe/ephe") + "/sefstars.txt",
                                   dir_ / "sefstars.txt", std::filesystem::copy_options::overwrite_existing);
        swe_set_ephe_path(const_cast<char*>(dir_.c_str()));
    }
    ~CatalogueCopy() {
        std::filesystem::remove_all(dir_);
        SetPath();
    }
    void Touch() {
        ++seconds_;
        const struct timespec times[2] = {{seconds_, 0}, {seconds_, 0}};
        utimensat(AT_FDCWD, (dir_ / "sefstars.txt").c_str(), times, 0);
    }

private:
    std::filesystem::path dir_;
    time_t seconds_ = 1000000000;
};

void BM_CatalogueRead(benchmark::State& state) {
    CatalogueCopy copy;
    for (auto _ : state) {
        copy.Touch();
        double lon = 0, halfWidth = 0;
        benchmark::DoNotOptimize(fixstar_window(1, 2451545.0, lon, halfWidth));
    }
}
BENCHMARK(BM_CatalogueRead)->Unit(benchmark::kMillisecond);

void BM_FirstChartStars(benchmark::State& state) {
    CatalogueCopy copy;
    double jd = 2447932.1;
    int exact = 0;
    for (auto _ : state) {
        copy.Touch();
        jd += 1.37;
        exact = 0;
        for (int n = 1;; ++n) {
            double lon = 0, halfWidth = 0;
            if (fixstar_window(n, jd, lon, halfWidth) == 0) break;
            benchmark::DoNotOptimize(lon);
            if (n % 40 != 1) continue;
            char name[SFERON_STAR_NAME_SIZE];
            std::snprintf(name, sizeof name, "%d", n);
            TBodyPos p{};
            fixstar(name, p, jd);
            benchmark::DoNotOptimize(p);
            ++exact;
        }
    }
    state.counters["exact"] = exact;
}
BENCHMARK(BM_FirstChartStars)->Unit(benchmark::kMillisecond);

}  // namespace
