// Following the target.
#include "engine/TraceTarget.h"

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace engine {

// Records the offset from the target once, then in physics steps aims for the target's position
// plus that offset. With no target here the offset stays zero, so one assigned later is followed
// at its own position.
void TraceTarget::onBegin() {
    platform::SceneObject* target = _target.get();
    if (target == nullptr) {
        platform::Log::error("TraceTarget on \"{}\": _target is empty; it stays where it is",
                             object().name());
        return;
    }
    _initDeltaPosition = transform().position() - target->transform().position();
}

void TraceTarget::onPhysicsStep() {
    platform::SceneObject* target = _target.get();
    if (!_isTrace || target == nullptr) {
        return;
    }
    platform::Transform& t = transform();
    const platform::Vec3 own = t.position();
    const platform::Vec3 goal = target->transform().position() + _initDeltaPosition;
    // An axis switched off keeps the object's own coordinate, so it adds no movement.
    const platform::Vec3 wanted(_traceOn.x ? goal.x : own.x, _traceOn.y ? goal.y : own.y,
                                _traceOn.z ? goal.z : own.z);
    if (!_isSlerp) {
        t.setPosition(wanted);
    } else {
        // The factor is a share of the remaining way: rate 10 at a 0.02 s step gives 0.2, so the
        // approach slows near the goal.
        t.setPosition(
            platform::math::slerp(own, wanted, _movingSpeed * world().time().fixedStep()));
    }
}

} // namespace engine
