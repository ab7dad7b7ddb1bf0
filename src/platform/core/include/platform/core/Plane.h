// An infinite plane (normal and distance from the origin) and ray intersection.
#pragma once

#include "platform/core/Ray.h"

#include <optional>

namespace platform {

class Plane {
public:
    Plane() = default;
    // The plane through a point with the given normal.
    Plane(Vec3 normal, Vec3 point);

    Vec3 normal() const { return normal_; }
    float distance() const { return distance_; }
    float signedDistance(Vec3 point) const;

    // Distance along the ray to the plane, when the ray meets it in front of its origin.
    std::optional<float> raycast(const Ray& ray) const;

private:
    Vec3 normal_{0.0f, 1.0f, 0.0f};
    float distance_ = 0.0f;
};

} // namespace platform
