// One frame of the game scene (logic and physics) on a 20-ship level with 200,
// 2,000 and 10,000 boats in flight: the cost the stream of boats adds.
// The level is 19 player ships and one gray ship (so it is neither won nor
// lost); the boats fly between player ships, one way per pair so none cancel,
// and are put back at their start every few frames so none arrive.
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

#include <benchmark/benchmark.h>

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

content::LevelFile twentyShips() {
    content::LevelFile level;
    level.name = "Bench twenty";
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 4; ++col) {
            content::LevelShip ship;
            ship.position = {-7.5f + 5.0f * static_cast<float>(col), 0.0f,
                             -10.0f + 5.0f * static_cast<float>(row)};
            bool gray = row == 4 && col == 3;
            ship.side = gray ? 2 : 0;
            ship.startCount = gray ? 30 : 20;
            ship.maxCount = 65;
            level.ships.push_back(ship);
        }
    }
    return level;
}

class GameScene {
public:
    explicit GameScene(int boats) {
        platform::Log::setQuiet(true);
        dir_ = std::filesystem::temp_directory_path() / "tidelines-bench-game";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        platform::DataDirectory::setOverride(dir_.string());
        platform::Random::shared().setSeed(7);
        content::resetMainAssets();
        auto& scenes = world_.system<platform::SceneManager>();
        scenes.add("Bench", [](platform::World& w) {
            content::buildMainScene(w, std::vector<content::LevelFile>{twentyShips()});
        });
        scenes.load("Bench");
        loop_.runFrame(kFrameTime); // the level starts
        place(boats);
    }
    ~GameScene() {
        platform::DataDirectory::setOverride("");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    bool ready() const { return GameManager::isPlaying() && !boats_.empty(); }
    void frame() { loop_.runFrame(kFrameTime); }
    int activeBoats() const {
        int n = 0;
        for (const Flight& f : boats_) {
            n += f.boat.get() != nullptr && f.boat->activeInHierarchy() ? 1 : 0;
        }
        return n;
    }
    // Every boat back at its start, in flight again.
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
        for (int k = 0; k < boats; ++k) {
            auto [a, b] = pairs[static_cast<std::size_t>(k) % pairs.size()];
            Flight f;
            f.from = a;
            f.to = b;
            platform::Vec3 pa = StreamData::ship(a)->transform().position();
            f.target = StreamData::ship(b)->transform().position();
            // Spread evenly along the first part of each path.
            const int perPair =
                (boats + static_cast<int>(pairs.size()) - 1) / static_cast<int>(pairs.size());
            const int slot = k / static_cast<int>(pairs.size());
            float t = 0.05f + (kMaxStart - 0.05f) * static_cast<float>(slot) /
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
    std::vector<Flight> boats_;
};

void frameWithBoatsInFlight(benchmark::State& state) {
    GameScene scene(static_cast<int>(state.range(0)));
    if (!scene.ready()) {
        state.SkipWithError("the game scene did not start a level with boats");
        return;
    }
    scene.frame(); // the boats' first physics step and overlaps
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
    // Counted before each put-back: what was still flying after ten frames.
    state.counters["boats_in_flight"] =
        samples > 0 ? static_cast<double>(inFlight) / static_cast<double>(samples)
                    : static_cast<double>(scene.activeBoats());
}
BENCHMARK(frameWithBoatsInFlight)->Arg(200)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
