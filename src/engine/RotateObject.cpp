// The steady turn.
#include "engine/RotateObject.h"

#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace engine {

void RotateObject::onPhysicsStep() {
    if (!_allowRotate) {
        return;
    }
    platform::Transform& t = transform();
    const float degrees = _speed * world().time().fixedStep();
    if (_transformType == TransformType::Local) {
        // Multiplying on the right applies the turn in the object's own frame.
        t.setRotation(t.rotation() * platform::math::angleAxis(degrees, _axis));
    } else {
        const platform::Vec3 angles = platform::math::eulerAngles(t.rotation()) + _axis * degrees;
        t.setRotation(platform::math::euler(angles));
    }
}

} // namespace engine
