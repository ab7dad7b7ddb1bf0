// The "Main" scene, the game scene: the managers of the flow and the battle,
// the pointer gate and screen inputs, the main canvas, the camera looking
// down on the water at an angle, and the level templates built from the
// level files.
#pragma once

#include "platform/core/Types.h"

#include <memory>
#include <vector>

namespace platform {
class World;
} // namespace platform

namespace content {

struct LevelFile;

// Unloads every data asset (see DataAssets.h), so that the next scene built
// makes and loads them again (a new run in the same process, e.g. a
// benchmark iteration).
void resetMainAssets();

// The first levels are only ever met in order: the random draw after the
// last level starts here.
inline constexpr int kStartRandomLevel = 5;

// Pixels the held pointer must move from the press point before the press
// becomes a drag (about 1 mm on a phone).
inline constexpr float kDragThreshold = 8.0f;

void buildMainScene(platform::World& world);
// With these levels instead of the authored files (benchmarks, tests).
void buildMainScene(platform::World& world, const std::vector<LevelFile>& levels);

// The camera every game scene uses: above the player's end of the water,
// looking down at the middle of the board, on the reference screen.
inline constexpr platform::Vec3 kGameCameraPosition{0.0f, 30.0f, -18.0f};
inline constexpr float kGameCameraFieldOfView = 60.0f;
inline constexpr int kReferenceWidth = 1080;
inline constexpr int kReferenceHeight = 1920;
void addGameCamera(platform::World& world);
// The animated sea under the game camera.
void addWater(platform::World& world);

// The service bootstrap every scene places; only the first one of the
// process stays (the others remove themselves).
void addAppsManager(platform::World& world);

} // namespace content
