// Capsule collider: its world primitive.
#include "platform/physics/CapsuleCollider.h"

#include "WorldShape.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform {

// Turns a radius, height, axis index and centre into a world-space capsule. Each setter ends in
// changed(), so a registered collider has its cached shape refreshed.
void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    changed();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    changed();
}

void CapsuleCollider::setDirection(int direction) {
    assert(direction >= 0 && direction <= 2 &&
           "CapsuleCollider: direction is 0 (x), 1 (y) or 2 (z)");
    direction_ = std::clamp(direction, 0, 2);
    changed();
}

WorldShape CapsuleCollider::shapeAt(Vec3 position, Quat rotation, Vec3 scale) const {
    const int k = std::clamp(direction_, 0, 2);
    Vec3 s = glm::abs(scale);
    float along = s[k];
    float across = std::max(s[(k + 1) % 3], s[(k + 2) % 3]);
    float r = std::fabs(radius_) * across;
    // Height counts both caps, so the radius comes off each half: height 2 and radius 0.5 at scale
    // 1 leave 0.5. A height below the diameter clamps to 0, which leaves a sphere.
    float half = std::max(0.0f, std::fabs(height_) * along * 0.5f - r);
    Vec3 axis(0.0f);
    axis[k] = 1.0f;
    Vec3 c = position + rotation * (scale * center());
    Vec3 h = rotation * axis * half;
    return WorldShape::capsule(c - h, c + h, r);
}

} // namespace platform
