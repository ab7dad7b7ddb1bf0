// Sphere collider: its world primitive.
#include "platform/physics/SphereCollider.h"

#include "WorldShape.h"

#include <algorithm>
#include <cmath>

namespace platform {

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    changed();
}

WorldShape SphereCollider::shapeAt(Vec3 position, Quat rotation, Vec3 scale) const {
    return shapeFor(center(), radius_, position, rotation, scale);
}

WorldShape SphereCollider::shapeFor(Vec3 center, float radius, Vec3 position, Quat rotation,
                                    Vec3 scale) {
    Vec3 s = glm::abs(scale);
    // The largest axis scale keeps it a sphere: radius 0.5 under scale (1, -3, 2) gives 1.5.
    float r = std::fabs(radius) * std::max({s.x, s.y, s.z});
    // The offset is scaled with its signs before rotating, so a mirrored axis puts the centre on
    // the opposite side.
    return WorldShape::sphere(position + rotation * (scale * center), r);
}

} // namespace platform
