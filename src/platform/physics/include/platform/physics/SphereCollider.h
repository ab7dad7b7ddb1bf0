// A sphere collider: a radius around the centre, scaled by the largest axis of the object's scale.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
    PLATFORM_COMPONENT(SphereCollider)
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    void setRadius(float radius);

    WorldShape shapeAt(Vec3 position, Quat rotation, Vec3 scale) const override;
    // The same for a given centre and radius (the physics world caches them).
    static WorldShape shapeFor(Vec3 center, float radius, Vec3 position, Quat rotation, Vec3 scale);

private:
    float radius_ = 0.5f;
};

} // namespace platform
