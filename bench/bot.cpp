// A whole headless run of the bot through the first 10 levels from a fresh
// progress file: game seconds simulated per wall second, and the results.
#include "content/Program.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

void botRunOfTenLevels(benchmark::State& state) {
    platform::Log::setQuiet(true);
    std::FILE* sink = std::fopen("/dev/null", "w");
    double gameSeconds = 0.0, wallSeconds = 0.0;
    int won = 0, lost = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::filesystem::temp_directory_path() / "tidelines-bench-bot";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        content::RunOptions o;
        o.bot = true;
        o.levels = 10;
        o.seed = 1;
        o.dataDir = dir.string();
        o.frames = 60LL * 60 * 60; // an hour of game time at most
        state.ResumeTiming();
        auto result = content::runHeadless(o, sink);
        state.PauseTiming();
        if (result) {
            gameSeconds += result->gameTime;
            wallSeconds += result->wallTime;
            won += result->won;
            lost += result->lost;
        }
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    std::fclose(sink);
    state.counters["game_s_per_wall_s"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
    state.counters["lost"] = benchmark::Counter(lost, benchmark::Counter::kAvgIterations);
}
BENCHMARK(botRunOfTenLevels)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
