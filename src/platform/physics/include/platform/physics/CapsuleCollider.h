// A capsule collider: a radius around a segment along one of the object's axes
// (0 = x, 1 = y, 2 = z); the height counts both caps, so a height below twice
// the radius is a sphere.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
    PLATFORM_COMPONENT(CapsuleCollider)
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1)
        : radius_(radius), height_(height), direction_(direction) {}

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int direction);

    WorldShape shapeAt(Vec3 position, Quat rotation, Vec3 scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace platform
