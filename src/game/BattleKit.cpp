// The battle's layers and the bones of its templates.
#include "game/BattleKit.h"

#include "game/BoatID.h"
#include "game/LineID.h"
#include "game/ShipID.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"

#include <string>

namespace battlekit {

using platform::Vec3;

// Must run on the world that holds the battle, as both settings live in its physics system. With a
// cell size of 4 the cells around the origin span -2 to 2, so objects at height 0 lie mid-cell;
// with an origin of 0 they would sit on a border between two layers of cells.
void setBattleLayers(platform::World& world) {
    auto& physics = world.system<platform::PhysicsWorld>();
    physics.setTriggerGridOrigin(Vec3(-0.5f * physics.triggerCellSize()));
    for (int layer : {kLineCutLayer, kLineProbeLayer}) {
        physics.setLayersCollide(kBoatLayer, layer, false);
    }
}

// Builds the ship with all nine models, three sides by three levels, as children. The parts
// returned are plain pointers to objects made in the world, for the caller to dress.
ShipParts buildShip(platform::World& world, float triggerRadius) {
    ShipParts parts;
    auto& ship = world.createTemplate("Ship");
    ship.setTag("Ship");
    ship.setLayer(kShipLayer);
    // The volume boats enter; it holds the point where they stop (the ship's centre).
    ship.addComponent<platform::SphereCollider>(triggerRadius).setTrigger(true);
    auto& id = ship.addComponent<ShipID>();
    for (int side = 0; side < 3; ++side) {
        const std::string name = kSideNames[static_cast<std::size_t>(side)];
        // The order of creation is the order of the lists: each side's list is indexed by level,
        // while explosionGO and poofGO get one entry per side, in the order of kSideNames.
        auto& list = side == 0 ? id.playerShips : side == 1 ? id.redShips : id.grayShips;
        for (int level = 0; level < 3; ++level) {
            auto& model = world.create(name + " Ship L" + std::to_string(level), ship.transform());
            // The model's animation controller: "Damage" plays the hit and returns to idle.
            auto& rig = world.create("Rig", model.transform());
            auto& animator = rig.addComponent<platform::Animator>();
            animator.entryState = "Idle";
            animator.transitions = {{"Damage", "", "Damage"}, {"Recover", "Damage", "Idle"}};
            // All models start inactive, so a fresh ship shows none until one is switched on.
            model.setActive(false);
            list.emplace_back(model);
            parts.models[static_cast<std::size_t>(side)][static_cast<std::size_t>(level)] = &model;
        }
        auto& levelChange = world.create("Level Change " + name, ship.transform());
        parts.levelChange[static_cast<std::size_t>(side)] =
            &levelChange.addComponent<platform::ParticleEffect>();
        id.explosionGO.emplace_back(levelChange);
        auto& sideChange = world.create("Side Change " + name, ship.transform());
        parts.sideChange[static_cast<std::size_t>(side)] =
            &sideChange.addComponent<platform::ParticleEffect>();
        id.poofGO.emplace_back(sideChange);
    }
    parts.ship = &ship;
    parts.id = &id;
    return parts;
}

// The side indexes kSideNames unchecked, so it must be 0, 1 or 2.
BoatParts buildBoat(platform::World& world, int side) {
    auto& boat =
        world.createTemplate(std::string("Boat ") + kSideNames[static_cast<std::size_t>(side)]);
    boat.setTag("Boat");
    boat.setLayer(kBoatLayer);
    auto& body = boat.addComponent<platform::Rigidbody>();
    // Kinematic and without gravity, so neither forces nor falling move the boat; its position is
    // left to code.
    body.setKinematic(true);
    body.setUseGravity(false);
    boat.addComponent<platform::SphereCollider>(kBoatRadius).setTrigger(true);
    return {&boat, &boat.addComponent<BoatID>()};
}

LineParts buildLine(platform::World& world, int side) {
    auto& line =
        world.createTemplate(std::string("Line ") + kSideNames[static_cast<std::size_t>(side)]);
    line.setLayer(kLineProbeLayer);
    auto& probe = line.addComponent<platform::BoxCollider>(Vec3(0.5f, 0.5f, 5.3f));
    // z from -5.5 to -0.2: the start inside, short of the middle.
    probe.setCenter(Vec3(0.0f, 0.0f, -2.85f));
    probe.setTrigger(true);
    auto& id = line.addComponent<LineID>();
    // Holds the probe layer alone, which the root is on; the cutting halves on their own layer are
    // not in this mask.
    id.lineLayer = platform::LayerMask::of({kLineProbeLayer});

    auto& base = world.create("Body", line.transform());
    // A quarter turn about the vertical lays the body's x along the root's z, so stretching the
    // body in x lengthens the line between its ships.
    base.transform().setLocalRotation(platform::math::angleAxis(90.0f, Vec3(0, 1, 0)));
    id.lineBase = &base;

    // Cutting: 1 unit wide and high around the water, in two halves that
    // overlap a little at the middle, so that rounding never opens a seam
    // there for a press to fall through.
    for (int half = 0; half < 2; ++half) {
        auto& cut = world.create(half == 0 ? "Cut Start Half" : "Cut Far Half", line.transform());
        cut.setLayer(kLineCutLayer);
        auto& box = cut.addComponent<platform::BoxCollider>(Vec3(1.0f, 1.0f, 5.1f));
        // Each half is 5.1 long: the start half covers z from -5.0 to 0.1 and the far half from
        // -0.1 to 5.0, an overlap of 0.2. Changing the length or the centre alone would shift the
        // ends or open the middle.
        box.setCenter(Vec3(0.0f, 0.0f, half == 0 ? -2.45f : 2.45f));
        box.setTrigger(true);
        // Only the far half is handed to LineID, as the part towards the target; the start half is
        // reachable just as a child of the line.
        if (half == 1) {
            id.lineTail = &cut;
        }
    }
    return {&line, &id, &base};
}

} // namespace battlekit
