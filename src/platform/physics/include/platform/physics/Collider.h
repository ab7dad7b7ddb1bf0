// The base of the sphere, box and capsule colliders: a centre in the object's
// frame, a trigger flag and the object's layer. While the object is live and
// the collider enabled, the physics world sees it where the transform puts it.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"
#include "platform/physics/PairFilter.h"

#include <cstdint>

namespace platform {

class PhysicsWorld;
class Rigidbody;
// A primitive in world space (the physics world's insides).
struct WorldShape;

class Collider : public Behaviour {
public:
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // Which trigger pairs this collider makes (see PairFilter); read at each step.
    // A pair that becomes wanted while its colliders overlap starts then.
    const PairFilter& pairFilter() const { return filter_; }
    void setPairFilter(const PairFilter& filter);

    // The body that moves this collider: the nearest enabled Rigidbody on this
    // object or above it, as the physics world last saw it; null for a static collider.
    Rigidbody* attachedBody() const;
    // The primitive in world space for the object's present transform.
    WorldShape worldShape() const;
    // Registered with the physics world (enabled on a live object).
    bool inWorld() const { return slot_ >= 0; }

    // The primitive for a pose: position, rotation and world scale of the object.
    virtual WorldShape shapeAt(Vec3 position, Quat rotation, Vec3 scale) const = 0;

protected:
    Collider() = default;
    Collider(const Collider& other)
        : Behaviour(other), center_(other.center_), trigger_(other.trigger_),
          filter_(other.filter_) {}

    void onEnable() override;
    void onDisable() override;
    // A size field changed: the physics world re-reads the shape.
    void changed();

private:
    friend class PhysicsWorld;

    Vec3 center_{0.0f};
    bool trigger_ = false;
    PairFilter filter_;
    // Index in the physics world's collider table; -1 while not registered.
    int slot_ = -1;
    PhysicsWorld* physics_ = nullptr;
};

} // namespace platform
