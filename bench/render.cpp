// Frames per second of the "Main" scene drawn offscreen at 1080 x 1920 (Mesa's
// llvmpipe through EGL, no display), game logic and physics included, with
// 1,000 and 10,000 boats in flight, and the draw calls per frame (which must
// not grow with the boats: they draw instanced). The level is 19 player ships
// and one gray ship, with lines laid between neighbours so the lines draw
// too; the boats fly one way per pair and are put back every few frames so
// none arrive. Each frame ends with the renderer's finish(), so the time is the whole frame.
#include "BattleFlights.h"
#include "content/DefenceScene.h"
#include "content/Levels.h"
#include "content/MainScene.h"
#include "game/BoatID.h"
#include "game/GameCore.h"
#include "game/GameManager.h"
#include "game/PoolManager.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/OffscreenContext.h"
#include "platform/render/Pixels.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataDirectory.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr float kMaxStart = 0.3f;
constexpr int kResetFrames = 10;

// The packed battle's ships, without income: their counts stay as they start.
content::LevelFile drawnShips() {
    content::LevelFile level = bench::twentyShips("Bench drawn");
    for (content::LevelShip& ship : level.ships) {
        ship.income = 0.0f;
    }
    return level;
}

class DrawnScene {
public:
    explicit DrawnScene(int boats) {
        if (!gl_.create(world_.screen().width, world_.screen().height) ||
            !world_.system<platform::Renderer>().start(gl_.backend())) {
            return;
        }
        auto& scenes = world_.system<platform::SceneManager>();
        scenes.add("Bench", [](platform::World& w) {
            content::buildMainScene(w, std::vector<content::LevelFile>{drawnShips()});
        });
        scenes.load("Bench");
        loop_.runFrame(kFrameTime); // the level starts
        layLines();
        place(boats);
    }
    ~DrawnScene() { world_.system<platform::Renderer>().stop(); }
    DrawnScene(const DrawnScene&) = delete;
    DrawnScene& operator=(const DrawnScene&) = delete;

    bool ready() const {
        return world_.findSystem<platform::Renderer>() != nullptr &&
               world_.findSystem<platform::Renderer>()->hasBackend() && GameManager::isPlaying() &&
               !boats_.empty();
    }
    void frame() {
        loop_.runFrame(kFrameTime);
        world_.system<platform::Renderer>().finish();
    }
    platform::Renderer::Stats stats() const {
        return world_.findSystem<platform::Renderer>()->stats();
    }
    int activeBoats() const { return bench::activeBoats(boats_); }
    void reset() {
        bench::Consumed ignored;
        bench::putBack(boats_, ignored);
    }

private:
    // One line from each ship to its right-hand neighbour: lines on the board.
    void layLines() {
        GameCore* core = world_.findFirst<GameCore>();
        if (core == nullptr) {
            return;
        }
        for (int i = 0; i + 1 < 19; ++i) {
            if (i % 4 != 3 && core->CanAddLine(i, i + 1)) {
                core->AddLine(i, i + 1);
            }
        }
    }

    void place(int boats) { bench::placePacked(boats, kMaxStart, boats_); }

    platform::World world_;
    platform::FrameLoop loop_{world_};
    platform::OffscreenContext gl_;
    std::vector<bench::Flight> boats_;
    bench::FreshRun fresh_{"tidelines-bench-render"};
};

void drawnFrameWithBoatsInFlight(benchmark::State& state) {
    DrawnScene scene(static_cast<int>(state.range(0)));
    if (!scene.ready()) {
        state.SkipWithError("no offscreen GLES 3.0 drawing, or the level did not start");
        return;
    }
    scene.frame();
    int sinceReset = 0;
    long long inFlight = 0;
    long long samples = 0;
    for (auto _ : state) {
        scene.frame();
        if (++sinceReset == kResetFrames) {
            state.PauseTiming();
            inFlight += scene.activeBoats();
            ++samples;
            scene.reset();
            sinceReset = 0;
            state.ResumeTiming();
        }
    }
    const auto stats = scene.stats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["boats_in_flight"] =
        samples > 0 ? static_cast<double>(inFlight) / static_cast<double>(samples)
                    : static_cast<double>(scene.activeBoats());
}
// The Defence scene (the arena, its walls and two squads) drawn the same way;
// the fight restarts from a fresh scene every few hundred frames, so it never ends.
void drawnDefenceFrame(benchmark::State& state) {
    bench::FreshRun fresh("tidelines-bench-render-defence");
    platform::World world;
    platform::FrameLoop loop{world};
    platform::OffscreenContext gl;
    auto& renderer = world.system<platform::Renderer>();
    if (!gl.create(world.screen().width, world.screen().height) || !renderer.start(gl.backend())) {
        state.SkipWithError("no offscreen GLES 3.0 drawing");
        return;
    }
    auto& scenes = world.system<platform::SceneManager>();
    scenes.add("Defence", [](platform::World& w) { content::buildDefenceScene(w); });
    scenes.load("Defence");
    loop.runFrame(kFrameTime);
    int frames = 0;
    for (auto _ : state) {
        loop.runFrame(kFrameTime);
        renderer.finish();
        if (++frames == 300) {
            state.PauseTiming();
            scenes.load("Defence");
            loop.runFrame(kFrameTime);
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    renderer.stop();
}
BENCHMARK(drawnDefenceFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(drawnFrameWithBoatsInFlight)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
BENCHMARK_MAIN();
