// Boats put in flight by hand for the battle benchmarks (bench_game, bench_render):
// each on a route between two player ships, sent from the pool as a ship's wave
// would, and put back at its start every few frames so that the battle keeps its size.
#pragma once

#include "content/Levels.h"
#include "content/MainScene.h"
#include "game/BoatID.h"
#include "game/PoolManager.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/DataDirectory.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace bench {

// A benchmark's run of its own: a quiet log, an empty data folder named after
// it in the temporary folder, seed 7 and fresh game assets; the folder goes at
// the end. The last member of a scene: made once its world is, gone before it.
class FreshRun {
public:
    explicit FreshRun(const char* name) : dir_(std::filesystem::temp_directory_path() / name) {
        platform::Log::setQuiet(true);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        platform::DataDirectory::setOverride(dir_.string());
        platform::Random::shared().setSeed(7);
        content::resetMainAssets();
    }
    ~FreshRun() {
        platform::DataDirectory::setOverride("");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    FreshRun(const FreshRun&) = delete;
    FreshRun& operator=(const FreshRun&) = delete;

private:
    std::filesystem::path dir_;
};

struct Flight {
    platform::Ref<platform::SceneObject> boat;
    platform::Vec3 start{0.0f};
    platform::Vec3 target{0.0f};
    int from = -1;
    int to = -1;
};

// The boats consumed since the last put-back: cancelled by a boat coming the
// other way (marked until sent again) or taken by their target ship.
struct Consumed {
    long long cancels = 0;
    long long arrivals = 0;
};

// Twenty ships 5 units apart: 19 player ships and one gray, so the level is
// neither won nor lost.
inline content::LevelFile twentyShips(std::string name) {
    content::LevelFile level;
    level.name = std::move(name);
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 4; ++col) {
            content::LevelShip ship;
            ship.position = {-7.5f + 5.0f * static_cast<float>(col), 0.0f,
                             -10.0f + 5.0f * static_cast<float>(row)};
            const bool gray = row == 4 && col == 3;
            ship.side = gray ? 2 : 0;
            ship.startCount = gray ? 30 : 20;
            ship.maxCount = 65;
            level.ships.push_back(ship);
        }
    }
    return level;
}

// Writes the flight's route on its boat.
inline void rewrite(platform::SceneObject& boat, const Flight& f) {
    if (auto* b = boat.getComponent<BoatID>()) {
        b->needPos = f.target;
        b->type = ShipType::Player;
        b->spawnFrom = f.from;
        b->spawnTo = f.to;
    }
}

// Every pair (a < b) of player ships.
inline std::vector<std::pair<int, int>> playerPairs() {
    std::vector<std::pair<int, int>> pairs;
    const int ships = static_cast<int>(StreamData::shipIDs->size());
    for (int a = 0; a < ships; ++a) {
        for (int b = a + 1; b < ships; ++b) {
            const ShipID* sa = StreamData::ship(a);
            const ShipID* sb = StreamData::ship(b);
            if (sa && sb && sa->currType == ShipType::Player && sb->currType == ShipType::Player) {
                pairs.emplace_back(a, b);
            }
        }
    }
    return pairs;
}

// A flight from ship `from` to ship `to`, starting at `t` of the way.
inline Flight flightBetween(int from, int to, float t) {
    Flight f;
    f.from = from;
    f.to = to;
    const platform::Vec3 pa = StreamData::ship(from)->transform().position();
    f.target = StreamData::ship(to)->transform().position();
    f.start = pa + (f.target - pa) * t;
    return f;
}

// Takes a boat from the pool for the flight, at its start.
inline void launch(Flight f, std::vector<Flight>& flights) {
    platform::SceneObject& boat =
        (*PoolManager::SI)->SpawnPool(ShipType::Player, f.start, platform::kIdentity);
    rewrite(boat, f);
    f.boat = &boat;
    flights.push_back(f);
}

// `boats` flights one way per pair of player ships, spread evenly along the
// first part of each path (from 5 % to `maxStart` of the way).
inline void placePacked(int boats, float maxStart, std::vector<Flight>& flights) {
    const std::vector<std::pair<int, int>> pairs = playerPairs();
    if (pairs.empty() || !PoolManager::SI) {
        return;
    }
    flights.reserve(static_cast<std::size_t>(boats));
    const int perPair =
        (boats + static_cast<int>(pairs.size()) - 1) / static_cast<int>(pairs.size());
    for (int k = 0; k < boats; ++k) {
        auto [a, b] = pairs[static_cast<std::size_t>(k) % pairs.size()];
        const int slot = k / static_cast<int>(pairs.size());
        const float t = 0.05f + (maxStart - 0.05f) * static_cast<float>(slot) /
                                    static_cast<float>(perPair > 1 ? perPair - 1 : 1);
        launch(flightBetween(a, b, t), flights);
    }
}

inline int activeBoats(const std::vector<Flight>& flights) {
    int n = 0;
    for (const Flight& f : flights) {
        n += f.boat.get() != nullptr && f.boat->activeInHierarchy() ? 1 : 0;
    }
    return n;
}

// Every boat back at its start and in flight again; the consumed ones are
// counted and sent again.
inline void putBack(std::vector<Flight>& flights, Consumed& consumed) {
    for (Flight& f : flights) {
        platform::SceneObject* boat = f.boat.get();
        if (boat == nullptr) {
            continue;
        }
        boat->transform().setLocalPosition(f.start);
        if (!boat->activeInHierarchy()) {
            const auto* b = boat->getComponent<BoatID>();
            (b != nullptr && b->needDestroy ? consumed.cancels : consumed.arrivals) += 1;
            boat->setActive(true);
            rewrite(*boat, f);
        }
    }
}

} // namespace bench
