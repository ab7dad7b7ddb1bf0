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
// the field. The checker (check-levels) lists every problem of a file, and
// warns of what the loader accepts but a level maker would not want.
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

// What checking one level file found: the level when it is good, else every
// problem as "<file>: <field>: <reason>"; warnings in the same form for
// good files.
struct LevelCheck {
    std::optional<LevelFile> level;
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
};

class Levels {
public:
    // Radius of a ship's trigger volume in the ship template; two ships must
    // stand at least two radii apart or their volumes overlap and boats
    // bound for one are counted by the other's volume first.
    static constexpr float kShipTriggerRadius = 1.5f;

    // The folder of the authored level files.
    static std::string defaultFolder();
    // The folder the game plays (--levels-dir), else the authored one. An
    // empty text restores the authored folder.
    static void setFolder(std::string folder);
    static std::string folder();
    // The folder's absolute path, with "." and ".." resolved.
    static std::string absolute(const std::string& folder);
    // Whether a folder is the authored one (the same folder on disk).
    static bool isDefaultFolder(const std::string& folder);
    // The progress file's name for a folder of levels: "player.data" for the
    // authored folder, else one named after the folder's absolute path, so
    // each folder keeps its own progress.
    static std::string progressFileName(const std::string& folder);
    // A digest of a folder's level files (their names and bytes, in file-name
    // order), 16 hex digits: two folders with the same levels agree, and any
    // change to a level file changes it.
    static std::string digest(const std::string& folder);
    // The same for one level file: a solution to one level keeps playing
    // while the other levels change.
    static std::string fileDigest(const std::string& path);

    // Checks one level's text: every problem, not only the first.
    static LevelCheck check(const std::string& path, std::string_view text);
    static LevelCheck checkFile(const std::string& path);

    // Reads and checks one level. On a refusal answers none and, when error is
    // given, the first problem "<file>: <field>: <reason>".
    static std::optional<LevelFile> parse(const std::string& path, std::string_view text,
                                          std::string* error = nullptr);
    static std::optional<LevelFile> load(const std::string& path, std::string* error = nullptr);

    // Whether a file of a folder is read as a level (level_*.json).
    static bool isLevelFileName(const std::string& name);
    // The level files of a folder in file-name order; error gets the reason
    // when the folder cannot be listed. A level file name that is not a
    // regular file (a folder, a FIFO, a device) is left out with a warning.
    static std::vector<std::string> levelPaths(const std::string& folder,
                                               std::string* error = nullptr);
    // Every level_NN.json of the folder in file-name order; a refused file is
    // logged (error level) and left out, so the others still play.
    static std::vector<LevelFile> loadFolder(const std::string& folder);

    // The folder's par times (game seconds to win for three stars), one per
    // level file by its name: {"level_01.json": 10, ...}. A level without
    // one, or a folder without the file, gets 0 (any win is three stars); a
    // damaged file is said once and read as none.
    static constexpr const char* kParTimesFile = "par_times.json";
    static std::vector<float> parTimes(const std::string& folder,
                                       const std::vector<LevelFile>& levels);
    // The level names of the folder as the level map shows them.
    static std::vector<std::string> names(const std::vector<LevelFile>& levels);

    // What a good level may still get wrong: nothing to win against (won at
    // once), ships the game camera does not show whole.
    static std::vector<std::string> warningsFor(const LevelFile& level);
    // Whether a ship's whole trigger volume at this position is inside the
    // game camera's view on the reference screen.
    static bool inCameraView(platform::Vec3 position);
    // The top of the reference screen holds the level caption and the pause
    // and speed buttons: a ship drawn there would be hard to press.
    static constexpr float kTopBandPixels = 1920.0f - 260.0f;
    // Where a point on the water shows on the reference screen (pixels from
    // the bottom).
    static float screenHeightOf(platform::Vec3 position);
    // "Player 1, Red 2, Gray 3".
    static std::string sidesSummary(const LevelFile& level);

    // A level template: a root named after the level with its GameLevel; the
    // ships (addShips) are added the first time the level is placed.
    static platform::SceneObject& buildTemplate(platform::World& world, const LevelFile& level,
                                                const platform::SceneObject& shipTemplate);
    // One child of root per ship, made from the ship template at its position,
    // tagged "Ship", with its ShipID's side, start count, max count and income set.
    static void addShips(platform::World& world, platform::SceneObject& root,
                         const std::vector<LevelShip>& ships,
                         const platform::SceneObject& shipTemplate);
};

} // namespace content
