// Registration of colliders with the physics world as they become live or not.
#include "platform/physics/Collider.h"

#include "WorldShape.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

// Ties a collider's enabled state and its setters to the physics world. Enabling registers it,
// which gives it a slot and a world pointer; later changes are reported only while both are set,
// so setters on an unregistered collider just store their value.
void Collider::setCenter(Vec3 center) {
    center_ = center;
    changed();
}

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) {
        return;
    }
    // Stored before changed(), because the world compares isTrigger() with its own copy to see the
    // switch.
    trigger_ = trigger;
    changed();
}

void Collider::setPairFilter(const PairFilter& filter) {
    if (filter_ == filter) {
        return;
    }
    filter_ = filter;
    if (slot_ >= 0 && physics_ != nullptr) {
        physics_->filterChanged(*this);
    }
}

Rigidbody* Collider::attachedBody() const {
    return slot_ >= 0 && physics_ != nullptr ? physics_->bodyOf(*this) : nullptr;
}

WorldShape Collider::worldShape() const {
    const Transform& t = transform();
    return shapeAt(t.position(), t.rotation(), t.lossyScale());
}

void Collider::onEnable() {
    world().system<PhysicsWorld>().addCollider(*this);
}

void Collider::onDisable() {
    if (physics_ != nullptr) {
        physics_->removeCollider(*this);
    }
}

void Collider::changed() {
    if (slot_ >= 0 && physics_ != nullptr) {
        physics_->colliderChanged(*this);
    }
}

} // namespace platform
