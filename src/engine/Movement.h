// Moves its object at a set speed: to another object, to a position (world or
// parent coordinates), or along a direction (world axes or the object's own).
// The first two stop on arrival and can be started again; a direction never ends.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Types.h"

#include <cstdint>

namespace engine {

class Movement : public platform::Behaviour {
    PLATFORM_COMPONENT(Movement)
public:
    enum class MovingType : std::int32_t { Transform = 0, Position = 1, Direction = 2 };
    enum class World : std::int32_t { Global = 0, Local = 1 };

    // Distance at which a target counts as reached.
    static constexpr float kArrival = 0.05f;

    // Starts moving (nothing when already moving).
    void StartMove();
    bool isMoving() const { return _isMoving; }

    // --- authored ---
    bool _onStart = false;
    // World units per second of game time.
    float _movingSpeed = 10.0f;
    MovingType _movingType = MovingType::Transform;
    World _world = World::Global;
    // The target object (Transform).
    platform::Ref<platform::SceneObject> _transform;
    // The target position (Position) or the direction (Direction).
    platform::Vec3 _byPositionOrDirection{0.0f};

    // Before the first frame: reports a missing target, starts when _onStart.
    void onBegin() override;
    // Every frame while moving.
    void onFrame() override;

private:
    bool _isMoving = false;
};

} // namespace engine
