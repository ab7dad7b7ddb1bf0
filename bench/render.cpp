// Frames per second of the "Main" scene drawn offscreen at 1080 x 1920 (Mesa's
// llvmpipe through EGL, no display), game logic and physics included, with
// 1,000 and 10,000 boats in flight, and the draw calls per frame (which must
// not grow with the boats: they draw instanced). The level is 19 player ships
// and one gray ship, with lines laid between neighbours so the lines draw
// too; the boats fly one way per pair and are put back every few frames so
// none arrive. Each frame ends with glFinish, so the time is the whole frame.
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
#include "platform/render/OffscreenGl.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataDirectory.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr float kMaxStart = 0.3f;
constexpr int kResetFrames = 10;

content::LevelFile twentyShips() {
    content::LevelFile level;
    level.name = "Bench drawn";
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 4; ++col) {
            content::LevelShip ship;
            ship.position = {-7.5f + 5.0f * static_cast<float>(col), 0.0f,
                             -10.0f + 5.0f * static_cast<float>(row)};
            const bool gray = row == 4 && col == 3;
            ship.side = gray ? 2 : 0;
            ship.startCount = gray ? 30 : 20;
            ship.maxCount = 65;
            ship.income = 0.0f;
            level.ships.push_back(ship);
        }
    }
    return level;
}

class DrawnScene {
public:
    explicit DrawnScene(int boats) {
        platform::Log::setQuiet(true);
        dir_ = std::filesystem::temp_directory_path() / "tidelines-bench-render";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        platform::DataDirectory::setOverride(dir_.string());
        platform::Random::shared().setSeed(7);
        content::resetMainAssets();
        if (!gl_.create(world_.screen().width, world_.screen().height) ||
            !world_.system<platform::Renderer>().startGl()) {
            return;
        }
        auto& scenes = world_.system<platform::SceneManager>();
        scenes.add("Bench", [](platform::World& w) {
            content::buildMainScene(w, std::vector<content::LevelFile>{twentyShips()});
        });
        scenes.load("Bench");
        loop_.runFrame(kFrameTime); // the level starts
        layLines();
        place(boats);
    }
    ~DrawnScene() {
        world_.system<platform::Renderer>().stopGl();
        platform::DataDirectory::setOverride("");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    DrawnScene(const DrawnScene&) = delete;
    DrawnScene& operator=(const DrawnScene&) = delete;

    bool ready() const {
        return world_.findSystem<platform::Renderer>() != nullptr &&
               world_.findSystem<platform::Renderer>()->hasGl() && GameManager::isPlaying() &&
               !boats_.empty();
    }
    void frame() {
        loop_.runFrame(kFrameTime);
        glFinish();
    }
    platform::Renderer::Stats stats() const {
        return world_.findSystem<platform::Renderer>()->stats();
    }
    int activeBoats() const {
        int n = 0;
        for (const Flight& f : boats_) {
            n += f.boat.get() != nullptr && f.boat->activeInHierarchy() ? 1 : 0;
        }
        return n;
    }
    void reset() {
        for (Flight& f : boats_) {
            platform::SceneObject* boat = f.boat.get();
            if (boat == nullptr) {
                continue;
            }
            boat->transform().setLocalPosition(f.start);
            if (!boat->activeInHierarchy()) {
                boat->setActive(true);
                rewrite(*boat, f);
            }
        }
    }

private:
    struct Flight {
        platform::Ref<platform::SceneObject> boat;
        platform::Vec3 start{0.0f};
        platform::Vec3 target{0.0f};
        int from = -1;
        int to = -1;
    };

    static void rewrite(platform::SceneObject& boat, const Flight& f) {
        if (auto* b = boat.getComponent<BoatID>()) {
            b->needPos = f.target;
            b->type = ShipType::Player;
            b->spawnFrom = f.from;
            b->spawnTo = f.to;
        }
    }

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

    void place(int boats) {
        PoolManager* pool = PoolManager::SI.get();
        if (pool == nullptr) {
            return;
        }
        std::vector<std::pair<int, int>> pairs;
        const int ships = static_cast<int>(StreamData::shipIDs.size());
        for (int a = 0; a < ships; ++a) {
            for (int b = a + 1; b < ships; ++b) {
                const ShipID* sa = StreamData::ship(a);
                const ShipID* sb = StreamData::ship(b);
                if (sa && sb && sa->currType == ShipType::Player &&
                    sb->currType == ShipType::Player) {
                    pairs.emplace_back(a, b);
                }
            }
        }
        if (pairs.empty()) {
            return;
        }
        boats_.reserve(static_cast<std::size_t>(boats));
        const int perPair =
            (boats + static_cast<int>(pairs.size()) - 1) / static_cast<int>(pairs.size());
        for (int k = 0; k < boats; ++k) {
            auto [a, b] = pairs[static_cast<std::size_t>(k) % pairs.size()];
            Flight f;
            f.from = a;
            f.to = b;
            const platform::Vec3 pa = StreamData::ship(a)->transform().position();
            f.target = StreamData::ship(b)->transform().position();
            const int slot = k / static_cast<int>(pairs.size());
            const float t = 0.05f + (kMaxStart - 0.05f) * static_cast<float>(slot) /
                                        static_cast<float>(perPair > 1 ? perPair - 1 : 1);
            f.start = pa + (f.target - pa) * t;
            platform::SceneObject& boat =
                pool->SpawnPool(ShipType::Player, f.start, platform::kIdentity);
            rewrite(boat, f);
            f.boat = &boat;
            boats_.push_back(f);
        }
    }

    std::filesystem::path dir_;
    platform::World world_;
    platform::FrameLoop loop_{world_};
    platform::OffscreenGl gl_;
    std::vector<Flight> boats_;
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
BENCHMARK(drawnFrameWithBoatsInFlight)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
BENCHMARK_MAIN();
