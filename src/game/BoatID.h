// The behaviour on every boat: taken from the pool by a ship's wave, it
// travels straight to its target ship's position in physics steps and is
// consumed by the target ship's trigger volume, or cancelled by a boat
// travelling the other way between the same two ships.
#pragma once

#include "game/ShipType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"
#include "platform/physics/PairFilter.h"

#include <cstdint>

namespace platform {
class Collider;
class Rigidbody;
} // namespace platform

// Final: lookups of it compare a type id only.
class BoatID final : public platform::Behaviour {
    PLATFORM_COMPONENT(BoatID)
public:
    // --- written by the spawning ship right after the pool activates the boat ---
    platform::Vec3 needPos{0.0f};
    std::int32_t spawnFrom = -1;
    std::int32_t spawnTo = -1;
    ShipType type = ShipType::Player;

    // The kinematic body on the boat's own object, found at creation.
    platform::Ref<platform::Rigidbody> rb;
    // --- authored ---
    float speed = 8.0f;
    // Met an opposing boat: deactivates at the next physics step.
    bool needDestroy = false;

    // Every component of the boat exists: the body is found.
    void onCreate() override;
    // Each time the pool activates the boat.
    void onEnable() override;
    // Moves towards needPos by at most speed x step, facing the way it goes.
    void onPhysicsStep() override;
    // Another boat's trigger met this one.
    void onSensorEnter(platform::Collider& other) override;

    // What another object entering the trigger does (the body of onSensorEnter).
    void MeetObject(platform::SceneObject& other);

    // The trigger filter of a boat from ship `from` to ship `to`: it pairs with
    // ships and with boats from `to` to `from` only, whatever their sides. Ship
    // indices beyond 16 bits get no filter (every pair is made and the rule
    // above decides).
    static platform::PairFilter RouteFilter(std::int32_t from, std::int32_t to);

private:
    // The trigger on the boat's own object, found at creation.
    platform::Ref<platform::Collider> trigger_;
    // The route the trigger's filter was last set for.
    static constexpr std::int32_t kNoRoute = -2;
    std::int32_t filterFrom_ = kNoRoute;
    std::int32_t filterTo_ = kNoRoute;
    // The heading is worked out once per route: again only when the direction
    // to the target changes (a new target, or the boat moved off its way).
    platform::Quat heading_{platform::kIdentity};
    // The unit direction the heading faces.
    platform::Vec3 headingWay_{0.0f, 0.0f, 1.0f};
    platform::Vec3 headingTarget_{0.0f};
    platform::Vec3 expectedPosition_{0.0f};
    bool headingValid_ = false;
    // The local rotation the last turn left, read at the step after it.
    platform::Quat turnedLocal_{platform::kIdentity};
    bool turnPending_ = false;
};
