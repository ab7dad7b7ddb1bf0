// One frame of the game scene (logic and physics) with 200, 2,000 and 10,000
// boats in flight: the cost the stream of boats adds. Two battles:
// - packed: 20 ships 5 units apart (19 player ships and one gray, so the level
//   is neither won nor lost); boats fly between player ships, one way per pair
//   so none cancel, and are put back at their start every few frames so none
//   arrive. Lanes are crowded: every boat overlaps dozens of others.
// - spread: 30 ships over 200 x 200 units (29 player, one gray); boats on
//   routes between random pairs of player ships, a few on the reverse way, so
//   some meet and cancel and some arrive, as in play. Consumed boats are sent
//   again when the boats are put back.
#include "BattleFlights.h"
#include "content/Levels.h"
#include "content/MainScene.h"
#include "game/BoatID.h"
#include "game/GameManager.h"
#include "game/PoolManager.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataDirectory.h"

#include "steady/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
// Boats start at most this far along their path (the shortest is 5 units) and
// are put back before they travel 1.5 units: none reaches its target's
// trigger volume.
constexpr float kMaxStart = 0.3f;
constexpr int kResetFrames = 10;
constexpr int kWarmRounds = 5;
// Spread battle: the share of boats sent the reverse way of their pair.
constexpr float kReverseShare = 0.02f;

content::LevelFile spreadShips() {
    content::LevelFile level;
    level.name = "Bench spread";
    for (int i = 0; i < 30; ++i) {
        content::LevelShip ship;
        ship.position = {-80.0f + 32.0f * static_cast<float>(i % 6), 0.0f,
                         -80.0f + 40.0f * static_cast<float>(i / 6)};
        const bool gray = i == 29;
        ship.side = gray ? 2 : 0;
        ship.startCount = 30;
        ship.maxCount = 65;
        ship.income = 0.0f;
        level.ships.push_back(ship);
    }
    return level;
}

enum class Battle { Packed, Spread };

class GameScene {
public:
    GameScene(Battle battle, int boats) {
        auto& scenes = world_.system<platform::SceneManager>();
        const content::LevelFile level =
            battle == Battle::Packed ? bench::twentyShips("Bench twenty") : spreadShips();
        scenes.add("Bench", [level](platform::World& w) {
            content::buildMainScene(w, std::vector<content::LevelFile>{level});
        });
        scenes.load("Bench");
        loop_.runFrame(kFrameTime); // the level starts
        if (battle == Battle::Packed) {
            placePacked(boats);
        } else {
            placeSpread(boats);
        }
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    bool ready() const { return GameManager::isPlaying() && !boats_.empty(); }
    void frame() { loop_.runFrame(kFrameTime); }
    int activeBoats() const { return bench::activeBoats(boats_); }
    void clearCounts() { consumed_ = {}; }
    long long cancels() const { return consumed_.cancels; }
    long long arrivals() const { return consumed_.arrivals; }
    void reset() { bench::putBack(boats_, consumed_); }

private:
    void placePacked(int boats) { bench::placePacked(boats, kMaxStart, boats_); }

    // Each boat on a random pair of player ships, somewhere along the way;
    // a few go the reverse way of their pair and meet boats coming at them.
    void placeSpread(int boats) {
        const std::vector<std::pair<int, int>> pairs = bench::playerPairs();
        if (pairs.empty() || !PoolManager::SI) {
            return;
        }
        platform::Random rnd(11);
        boats_.reserve(static_cast<std::size_t>(boats));
        for (int k = 0; k < boats; ++k) {
            auto [a, b] =
                pairs[static_cast<std::size_t>(rnd.range(0, static_cast<int>(pairs.size())))];
            if (rnd.range(0.0f, 1.0f) < kReverseShare) {
                std::swap(a, b);
            }
            bench::launch(bench::flightBetween(a, b, rnd.range(0.03f, 0.97f)), boats_);
        }
    }

    platform::World world_;
    platform::FrameLoop loop_{world_};
    std::vector<bench::Flight> boats_;
    bench::Consumed consumed_;
    bench::FreshRun fresh_{"tidelines-bench-game"};
};

void runBattle(benchmark::State& state, Battle battle) {
    GameScene scene(battle, static_cast<int>(state.range(0)));
    if (!scene.ready()) {
        state.SkipWithError("the game scene did not start a level with boats");
        return;
    }
    scene.frame(); // the boats' first physics step and overlaps
    // A few rounds before measuring: the step's buffers grow to the battle's size.
    for (int round = 0; round < kWarmRounds; ++round) {
        for (int f = 0; f < kResetFrames; ++f) {
            scene.frame();
        }
        scene.reset();
    }
    scene.clearCounts();
    // TIDELINES_TRACE_ALLOCATIONS=1: a backtrace for each allocation in the measured frames.
    const bool trace = std::getenv("TIDELINES_TRACE_ALLOCATIONS") != nullptr;
    int sinceReset = 0;
    long long inFlight = 0;
    long long samples = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = gAllocations.load(std::memory_order_relaxed);
        gTrace = trace;
        scene.frame();
        gTrace = false;
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        if (++sinceReset == kResetFrames) {
            state.PauseTiming();
            inFlight += scene.activeBoats();
            ++samples;
            scene.reset();
            sinceReset = 0;
            state.ResumeTiming();
        }
    }
    // Counted before each put-back: what was still flying after ten frames.
    state.counters["boats_in_flight"] =
        samples > 0 ? static_cast<double>(inFlight) / static_cast<double>(samples)
                    : static_cast<double>(scene.activeBoats());
    // Heap allocations in the measured frames (putting boats back is not counted).
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // Per second of game time.
    const double seconds = static_cast<double>(state.iterations()) * kFrameTime;
    state.counters["cancels_per_s"] = static_cast<double>(scene.cancels()) / seconds;
    state.counters["arrivals_per_s"] = static_cast<double>(scene.arrivals()) / seconds;
}

void frameWithBoatsInFlight(benchmark::State& state) {
    runBattle(state, Battle::Packed);
}
BENCHMARK(frameWithBoatsInFlight)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void spreadBattleFrame(benchmark::State& state) {
    runBattle(state, Battle::Spread);
}
BENCHMARK(spreadBattleFrame)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
