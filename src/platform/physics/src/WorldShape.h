// A collider's primitive placed in world space (scale and centre applied), with
// the exact tests the trigger pairs and the casts rely on. Bullet's narrowphase
// keeps margins and stale points; triggers and queries need the exact answer.
#pragma once

#include "Aabb.h"

#include <cstdint>

namespace platform {

enum class ShapeKind : std::uint8_t { Sphere, Box, Capsule };

struct WorldShape {
    // What a sphere uses comes first: a small moving trigger's shape is rewritten every step,
    // and then only its first bytes are.
    ShapeKind kind = ShapeKind::Sphere;
    // Sphere and box centre, capsule mid-point.
    Vec3 center{0.0f};
    // Sphere and capsule.
    float radius = 0.5f;
    // Box: its three unit axes and the half size along each.
    Vec3 axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    Vec3 halfExtents{0.5f};
    // Capsule: the segment runs from center - halfSegment to center + halfSegment.
    Vec3 halfSegment{0.0f};

    static WorldShape sphere(Vec3 center, float radius);
    static WorldShape box(Vec3 center, Quat rotation, Vec3 halfExtents);
    static WorldShape capsule(Vec3 a, Vec3 b, float radius);

    Aabb bounds() const;
    // The closed shape holds the point (surface included).
    bool contains(Vec3 point) const;
    // First entry of the ray into the shape within maxDistance, for an origin outside it.
    // direction is a unit vector. Answers false on a miss.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, float& distance,
                 Vec3& normal) const;
};

// The closed shapes share at least one point.
bool shapesOverlap(const WorldShape& a, const WorldShape& b);

} // namespace platform
