// The battle's authored objects: the templates (ship with its nine models and
// effects, one boat and one line per side, the counter badge), the physics
// layers and masks of ships, lines and boats, and the battle's scene objects
// (GameCore with the preview line and cut marker, the boat pool), wired the
// way an editor would wire them.
//
// The line template is what makes three things hold at once (see LineID.h):
// its probe collider (lineLayer) covers the first half of the line with the
// start point inside, so the line's own cast from its start never reports it
// while the reverse line's probe is met at the middle; its cutting colliders
// (lineMask only) cover the start half always and the far half only while the
// body is whole, so a swipe cuts it wherever it is visible. All colliders sit
// on objects that keep the root's axes, so the non-uniform length scale of the
// root stretches them exactly along the line.
#pragma once

#include "game/BattleKit.h"
#include "platform/core/Types.h"

#include <array>

class GameCore;
class GameManager;
class PoolManager;
namespace input {
class ScreenInputs;
}
namespace platform {
class RectTransform;
class SceneObject;
class World;
} // namespace platform

namespace content {

// Physics layers of the battle.
using battlekit::kBoatLayer;
using battlekit::kLineCutLayer;
using battlekit::kLineProbeLayer;
using battlekit::kShipLayer;

// Side colours (index = ShipType): player blue, red, neutral gray.
inline constexpr std::array<platform::Color, 3> kSideColors{
    platform::Color(0.22f, 0.52f, 0.98f, 1.0f), platform::Color(0.92f, 0.26f, 0.22f, 1.0f),
    platform::Color(0.62f, 0.64f, 0.66f, 1.0f)};

// Boats of each side created when the pool warms up (gray ships never send any).
inline constexpr std::array<int, 3> kPoolCounts{48, 48, 4};

struct BattleTemplates {
    platform::SceneObject* ship = nullptr;
    std::array<platform::SceneObject*, 3> boats{};
    std::array<platform::SceneObject*, 3> lines{};
    platform::SceneObject* counter = nullptr;
};

// The templates of this world, built on first use (they live outside every
// scene and outlast scene loads).
const BattleTemplates& battleTemplates(platform::World& world);

struct Battle {
    GameCore* core = nullptr;
    PoolManager* pool = nullptr;
    platform::SceneObject* previewLine = nullptr;
    platform::SceneObject* cutPoint = nullptr;
};

// Places the battle's objects in the scene being built (call inside its hook
// batch, after the camera and the canvas) and sets the physics layer matrix.
Battle buildBattle(platform::World& world, GameManager& gameManager,
                   input::ScreenInputs& screenInputs, platform::RectTransform& gamePanel);

} // namespace content
