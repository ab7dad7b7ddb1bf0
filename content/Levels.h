// The authored levels: one JSON file per level in content/levels/, read and
// checked here, then turned into level templates (a root with one child per
// ship, tagged "Ship", copied from the ship template).
//
// File format (level_NN.json):
//   { "name": "Two islands",
//     "ships": [ { "position": [x, y, z], "side": "Player" | "Red" | "Gray",
//                  "startCount": 10, "maxCount": 65, "income": 1.0 }, ... ] }
// A file with a missing or ill-typed field, or with two ships closer than
// their trigger volumes allow, is refused with a message naming the file and
// the field.
#pragma once

#include "platform/core/Types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace content {

struct LevelShip {
    platform::Vec3 position{0.0f};
    int side = 0; // ShipType: Player 0, Red 1, Gray 2
    int startCount = 1;
    int maxCount = 65;
    float income = 1.0f;
};

struct LevelFile {
    std::string path;
    std::string name;
    std::vector<LevelShip> ships;
};

class Levels {
public:
    // Radius of a ship's trigger volume in the ship template; two ships must
    // stand at least two radii apart or their volumes overlap and boats
    // bound for one are counted by the other's volume first.
    static constexpr float kShipTriggerRadius = 1.5f;

    // The folder of the authored level files.
    static std::string defaultFolder();

    // Reads and checks one level. On a refusal answers none and, when error is
    // given, a message "<file>: <field>: <reason>".
    static std::optional<LevelFile> parse(const std::string& path, std::string_view text,
                                          std::string* error = nullptr);
    static std::optional<LevelFile> load(const std::string& path, std::string* error = nullptr);

    // Every level_NN.json of the folder in file-name order; a refused file is
    // logged (error level) and left out, so the others still play.
    static std::vector<LevelFile> loadFolder(const std::string& folder);

    // A level template: a root named after the level, one child per ship made
    // from the ship template at its position, tagged "Ship", with its ShipID's
    // side, start count, max count and income set.
    static platform::SceneObject& buildTemplate(platform::World& world, const LevelFile& level,
                                                const platform::SceneObject& shipTemplate);
};

} // namespace content
