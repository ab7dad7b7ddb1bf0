// The "Levels" scene: the level map over the moving sea, with a header (title
// and BACK) the grid scrolls under.
#pragma once

namespace platform {
class Button;
class World;
} // namespace platform
namespace menu {
class LevelMap;
}

namespace content {

void buildLevelsScene(platform::World& world);

// The level map of the current scene, or none.
menu::LevelMap* findLevelMap(platform::World& world);

} // namespace content
