// The tag test and the reaction.
#include "lib/DetectCollider.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace lib {

// Funnels two physics callbacks into one tag test, with _detectType letting only one of them
// through; a touch with another tag changes nothing, so the object goes on waiting.
void DetectCollider::onContactEnter(const platform::Collision& collision) {
    if (_detectType == DetectType::Collision && collision.object != nullptr) {
        Detect(*collision.object);
    }
}

void DetectCollider::onSensorEnter(platform::Collider& other) {
    if (_detectType == DetectType::Trigger) {
        Detect(other.object());
    }
}

void DetectCollider::Detect(const platform::SceneObject& other) {
    if (other.tag() != _tag) {
        return;
    }
    // Invoked before the destroy request, so the listeners run while this object still exists.
    _onDetect.invoke();
    world().destroy(&object());
}

} // namespace lib
