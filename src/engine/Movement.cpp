// The three ways of moving.
#include "engine/Movement.h"

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace engine {

// Moves the object while _isMoving is set, which happens here through _onStart or later through
// StartMove. Each frame takes a step from speed and game time and spends it according to
// _movingType. The two modes with a goal clear _isMoving on arrival; the direction mode leaves it
// set.
void Movement::onBegin() {
    if (_movingType == MovingType::Transform && !_transform) {
        platform::Log::error("Please add the transfrom it is empty");
    }
    if (_onStart) {
        _isMoving = true;
    }
}

void Movement::StartMove() {
    _isMoving = true;
}

void Movement::onFrame() {
    if (!_isMoving) {
        return;
    }
    platform::Transform& t = transform();
    // Scaling by the frame time keeps the speed independent of the frame rate: speed 10 and a 0.02
    // s frame give 0.2.
    const float step = _movingSpeed * world().time().delta();
    switch (_movingType) {
    case MovingType::Transform: {
        platform::SceneObject* target = _transform.get();
        if (target == nullptr) {
            // Reported at the first frame; there is nowhere to go.
            _isMoving = false;
            return;
        }
        // Read again every frame, so a target that moves is followed until it is reached.
        const platform::Vec3 goal = target->transform().position();
        t.setPosition(platform::math::moveTowards(t.position(), goal, step));
        if (platform::math::distance(t.position(), goal) <= kArrival) {
            // Closes the last gap of up to kArrival, so the object ends exactly on the goal.
            t.setPosition(goal);
            _isMoving = false;
        }
        break;
    }
    case MovingType::Position: {
        const platform::Vec3 goal = _byPositionOrDirection;
        if (_world == World::Local) {
            t.setLocalPosition(platform::math::moveTowards(t.localPosition(), goal, step));
            if (platform::math::distance(t.localPosition(), goal) <= kArrival) {
                t.setLocalPosition(goal);
                _isMoving = false;
            }
        } else {
            t.setPosition(platform::math::moveTowards(t.position(), goal, step));
            if (platform::math::distance(t.position(), goal) <= kArrival) {
                t.setPosition(goal);
                _isMoving = false;
            }
        }
        break;
    }
    case MovingType::Direction: {
        const platform::Vec3 d = _byPositionOrDirection;
        const platform::Vec3 along =
            _world == World::Local ? t.right() * d.x + t.up() * d.y + t.forward() * d.z : d;
        // The direction is not normalised, so its length scales the speed: (0, 0, 2) at speed 10
        // covers 20 units per second.
        t.setPosition(t.position() + along * step);
        break;
    }
    }
}

} // namespace engine
