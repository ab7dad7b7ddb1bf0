// Box collider: its world primitive.
#include "platform/physics/BoxCollider.h"

#include "WorldShape.h"

namespace platform {

// Reports a new size through changed(), and turns a pose into a world box whose half extents stay
// non-negative under mirroring scale.
void BoxCollider::setSize(Vec3 size) {
    size_ = size;
    changed();
}

WorldShape BoxCollider::shapeAt(Vec3 position, Quat rotation, Vec3 scale) const {
    return WorldShape::box(position + rotation * (scale * center()), rotation,
                           glm::abs(size_ * scale) * 0.5f);
}

} // namespace platform
