// The level solver: one solver play of a built-in level (game seconds
// searched per wall second on one core), and the whole search of the last
// levels with all cores (wall seconds, plays, game seconds per wall second
// per job). `tidelines solve --jobs J` prints the same figures for all 30.
#include "content/Solver.h"
#include "content/Levels.h"
#include "content/SolverPlay.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

void onePlay(benchmark::State& state) {
    platform::Log::setQuiet(true);
    const int index = static_cast<int>(state.range(0));
    const std::string folder = content::Levels::defaultFolder();
    const std::string file =
        std::filesystem::path(content::Levels::levelPaths(folder).at(index)).filename().string();
    double game = 0.0;
    long long k = content::SolverPlay::kBotSeeds;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto outcome = content::SolverPlay::make(1, index, k++).run(folder, index, file);
        game += outcome.seconds;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    state.counters["game_s_per_wall_s"] = wall.count() > 0.0 ? game / wall.count() : 0.0;
}
BENCHMARK(onePlay)->Arg(0)->Arg(14)->Arg(29)->Unit(benchmark::kMillisecond)->UseRealTime();

void solveLastLevels(benchmark::State& state) {
    const int jobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    auto out = std::filesystem::temp_directory_path() / "tidelines-bench-solver";
    std::FILE* sink = std::fopen("/dev/null", "w");
    double game = 0.0, wall = 0.0;
    long long plays = 0;
    for (auto _ : state) {
        for (int level = 26; level <= 30; ++level) {
            content::Solver::Options o;
            o.folder = content::Levels::defaultFolder();
            o.level = level;
            o.jobs = jobs;
            o.out = out.string();
            for (const auto& r : content::Solver::solve(o, sink)) {
                game += r.gameSeconds;
                wall += r.wallSeconds;
                plays += r.playsRun;
            }
        }
    }
    std::fclose(sink);
    std::filesystem::remove_all(out);
    state.counters["jobs"] = jobs;
    state.counters["plays"] = static_cast<double>(plays);
    state.counters["game_s_per_wall_s_per_job"] = wall > 0.0 ? game / wall / jobs : 0.0;
}
BENCHMARK(solveLastLevels)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
