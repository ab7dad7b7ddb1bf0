// The battle's structure as the game needs it, shared by the content that
// authors the battle and by the battle tests: the physics layers and their
// matrix, and the templates' bare bones (a ship's trigger, ShipID, models and
// effect objects; a boat's body, trigger and BoatID; a line's probe, body and
// cutting halves). Content adds the looks (meshes, materials, effect settings)
// to what these return.
#pragma once

#include "platform/core/Types.h"

#include <array>

class BoatID;
class LineID;
class ShipID;
namespace platform {
class ParticleEffect;
class SceneObject;
class World;
} // namespace platform

namespace battlekit {

// Physics layers of the battle.
inline constexpr int kShipLayer = 8;
inline constexpr int kLineCutLayer = 9;
inline constexpr int kLineProbeLayer = 10;
inline constexpr int kBoatLayer = 11;
// A boat's trigger radius (world units).
inline constexpr float kBoatRadius = 0.3f;

// The sides' names in object names (index = ShipType).
inline constexpr std::array<const char*, 3> kSideNames{"Player", "Red", "Gray"};

// Boats pass through lines (only ships and other boats see them); the trigger
// grid's cells start half a cell below the water plane, which ships and boats
// are centred on, so they fill one layer of cells.
void setBattleLayers(platform::World& world);

struct ShipParts {
    platform::SceneObject* ship = nullptr;
    ShipID* id = nullptr;
    // [side][level]: inactive models, each with a "Rig" child holding its Animator.
    std::array<std::array<platform::SceneObject*, 3>, 3> models{};
    // Per side: the effect of a level change and of a capture.
    std::array<platform::ParticleEffect*, 3> levelChange{};
    std::array<platform::ParticleEffect*, 3> sideChange{};
};
// The ship template: a trigger of the radius on the ship layer, tagged "Ship".
ShipParts buildShip(platform::World& world, float triggerRadius);

struct BoatParts {
    platform::SceneObject* boat = nullptr;
    BoatID* id = nullptr;
};
// A side's boat template: tagged "Boat", a kinematic body without gravity and a trigger.
BoatParts buildBoat(platform::World& world, int side);

struct LineParts {
    platform::SceneObject* line = nullptr;
    LineID* id = nullptr;
    // Turned onto the root's forward: the line's visible length runs along its x.
    platform::SceneObject* body = nullptr;
};
// A side's line template (see LineID.h): root local z from -5 (start ship) to +5
// (target) once AddLine scales it; the probe on the root covers the start half
// with the start point inside; the cutting halves overlap a little at the middle.
LineParts buildLine(platform::World& world, int side);

} // namespace battlekit
