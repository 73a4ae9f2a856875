// Whole processes of the headless command against a reference measured in the same run, pair
// by pair (A, B, A, B, ...), so that the ratio holds while the machine's speed drifts:
//   - the natal chart as JSON against swetest computing the same positions and houses;
//   - the same chart with --place against the same chart with its coordinates and zone typed;
//   - the 800 x 800 PNG picture against swetest.
// Each run's CPU time and peak memory come from the kernel's accounting of the finished child.
// Counters: A_ms and B_ms (wall, mean per run), wall_ratio and cpu_ratio (sum A / sum B) and
// A_peak_MiB (the largest of the runs).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

struct TRun {
    double Wall = 0, Cpu = 0;
    double PeakMiB = 0;
    bool Ok = false;
};

// Runs a command with its output thrown away; false in Ok when it could not start or failed.
TRun Run(const std::vector<std::string>& Command) {
    std::vector<char*> argv;
    for (const std::string& a : Command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    TRun r;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return r;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.Cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    r.PeakMiB = usage.ru_maxrss / 1024.0;
    r.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

// The program over the installation's default settings in a folder of its own.
struct TProgram {
    QTemporaryDir Config;
    QTemporaryDir Out;
    TProgram() {
        setenv("ORVEX_CONFIG_DIR", Config.path().toLocal8Bit().constData(), 1);
        setenv("ORVEX_REGISTRY", ORVEX_REGISTRY_FILE, 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("TZ", "UTC", 1);
    }
};

TProgram& Program() {
    static TProgram program;
    return program;
}

// 15 May 1990, 14:30 in Moscow at zone +4 (10:30 UT).
const std::vector<std::string> kNatalArgs = {ORVEX_EXE, "chart", "--date", "1990-05-15", "--time", "14:30"};
const std::vector<std::string> kTyped = {"--zone", "4", "--lat", "55.7522", "--lon", "37.6156"};
const std::vector<std::string> kSwetest = {"swetest", "-b15.5.1990", "-ut10:30", "-p0123456789mtAD",
                                           "-house37.6156,55.7522,P", "-emos", "-head", "-fPLBRS"};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void Pair(benchmark::State& State, const std::vector<std::string>& A, const std::vector<std::string>& B) {
    Program();
    double wallA = 0, wallB = 0, cpuA = 0, cpuB = 0, peakA = 0;
    // One unmeasured pair loads the files into the page cache.
    if (!Run(A).Ok || !Run(B).Ok) {
        State.SkipWithError("a command failed");
        return;
    }
    for (auto _ : State) {
        const TRun a = Run(A), b = Run(B);
        if (!a.Ok || !b.Ok) {
            State.SkipWithError("a command failed");
            return;
        }
        wallA += a.Wall;
        wallB += b.Wall;
        cpuA += a.Cpu;
        cpuB += b.Cpu;
        peakA = std::max(peakA, a.PeakMiB);
    }
    const double n = static_cast<double>(State.iterations());
    State.counters["A_ms"] = wallA / n * 1000;
    State.counters["B_ms"] = wallB / n * 1000;
    State.counters["wall_ratio"] = wallA / wallB;
    State.counters["cpu_ratio"] = cpuB > 0 ? cpuA / cpuB : 0;
    State.counters["A_peak_MiB"] = peakA;
}

void BM_NatalChartVsSwetest(benchmark::State& State) { Pair(State, Join(kNatalArgs, kTyped), kSwetest); }
BENCHMARK(BM_NatalChartVsSwetest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

void BM_PlaceVsTypedCoordinates(benchmark::State& State) {
    Pair(State, Join(kNatalArgs, {"--place", "Москва"}), Join(kNatalArgs, kTyped));
}
BENCHMARK(BM_PlaceVsTypedCoordinates)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

void BM_Png800VsSwetest(benchmark::State& State) {
    const std::string png = Program().Out.filePath("natal.png").toStdString();
    Pair(State, Join(Join(kNatalArgs, kTyped), {"--png", png}), kSwetest);
}
BENCHMARK(BM_Png800VsSwetest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

}  // namespace
