// The behaviour on every ship of a level: its side, its boat count, its level
// (0, 1 or 2) and how many outgoing lines it may hold, the list of those
// lines, the model that fits its side and level, growth while idle, waves of
// boats along its lines and what arriving boats do to it. Other battle types
// read its public fields through StreamData::shipIDs.
#pragma once

#include "game/ShipType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <array>
#include <cstdint>
#include <vector>

class LineID;

// Final: lookups of it compare a type id only.
class ShipID final : public platform::Behaviour {
    PLATFORM_COMPONENT(ShipID)
public:
    // The level rule: count 0..9 is level 0, 10..29 level 1, 30 and more level 2.
    static constexpr std::int32_t levelForCount(std::int32_t count) {
        return count >= 30 ? 2 : (count >= 10 ? 1 : 0);
    }
    // Length of a spawning wave's period for a ship with this count and lines.
    static float spawnPeriodFor(std::int32_t count, std::int32_t maxCount, ShipType side,
                                std::size_t lineCount);

    // --- authored (level content), with their defaults ---
    // Count and side given to the ship each time it is enabled.
    std::int32_t startCount = 1;
    ShipType startType = ShipType::Player;
    // Index = side; element k is that side's model for level k. Built at creation.
    std::array<std::vector<platform::Ref<platform::SceneObject>>, kShipTypeCount> shipsGO;
    // The three models per side for levels 0, 1, 2; each has an Animator below it.
    std::vector<platform::Ref<platform::SceneObject>> playerShips;
    std::vector<platform::Ref<platform::SceneObject>> redShips;
    std::vector<platform::Ref<platform::SceneObject>> grayShips;
    // Count growth per second of game time while the ship is idle.
    float incomePerLevel = 1.0f;
    // Index = side: the effect played when the level changes / when the side changes.
    std::vector<platform::Ref<platform::SceneObject>> explosionGO;
    std::vector<platform::Ref<platform::SceneObject>> poofGO;

    // --- public state ---
    // The ship index, set by GameCore at level start.
    std::int32_t index = 0;
    // Level + 1.
    std::int32_t maxLines = 1;
    // Outgoing lines in the order they were laid; AddLine appends.
    std::vector<platform::Ref<LineID>> lines;
    ShipType currType = ShipType::Player;
    ShipType oldType = ShipType::Player;
    // Upper bound of count (authored).
    std::int32_t maxCount = 65;
    float spawnPeriod = 1.0f;
    float spawnTime = 0.0f;
    std::int32_t count = 0;
    std::int32_t currLevel = 0;
    std::int32_t oldLevel = 0;
    float currDelta = 0.0f;
    bool rndSpawn = true; // not read

    // Waves of boats under way (each sends one boat along each line).
    std::size_t wavesInFlight() const { return waves_.size(); }

    // Every component exists: the model table is built and the line list empty.
    void onCreate() override;
    // Each activation: the authored count and side, the matching model, no lines.
    void onEnable() override;
    // Ends the waves under way, as stopping the ship's routines would.
    void onDisable() override;
    // Growth, level rule, model, line upkeep, then the spawning schedule.
    void onFrame() override;
    // After the routines: the waves whose pause has run out send their boat.
    void onLateFrame() override;
    // A boat entered the trigger volume.
    void onSensorEnter(platform::Collider& other) override;

    // What a boat object entering the volume does to the ship (the body of onSensorEnter).
    void ReceiveBoat(platform::SceneObject& other);

private:
    // One spawning wave: a resumable sequence kept as a record. It waits like a
    // routine's WaitSeconds: resumes in the first later frame with enough game time.
    // Records, not routines: routines resume in start order across all ships, which
    // would reorder the boats' spawns and random draws and so change recorded battles.
    struct Wave {
        std::size_t next = 0;
        double waitFrom = 0.0;
        double waitSeconds = 0.0;
        long long waitFrame = 0;
    };

    void SetLevel();
    void SetModel();
    void StartWave();
    // Draws the pause before the wave's next boat; false when the wave is over.
    bool WaitNext(Wave& wave);
    void DestroyLine(std::size_t position);
    void DestroyAllLines();

    std::vector<Wave> waves_;
};
