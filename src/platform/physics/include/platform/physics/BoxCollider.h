// A box collider: a full size along the object's axes around the centre, scaled with the object.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
    PLATFORM_COMPONENT(BoxCollider)
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 size) : size_(size) {}

    Vec3 size() const { return size_; }
    void setSize(Vec3 size);

    WorldShape shapeAt(Vec3 position, Quat rotation, Vec3 scale) const override;

private:
    Vec3 size_{1.0f};
};

} // namespace platform
