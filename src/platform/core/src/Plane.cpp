// Plane and ray-plane intersection.
#include "platform/core/Plane.h"

#include <cmath>

namespace platform {

Plane::Plane(Vec3 normal, Vec3 point) : normal_(glm::normalize(normal)) {
    // Chosen so that signedDistance is zero on the plane: normal (0,1,0) through (0,2,0) stores
    // -2.
    distance_ = -glm::dot(normal_, point);
}

float Plane::signedDistance(Vec3 point) const {
    return glm::dot(normal_, point) + distance_;
}

std::optional<float> Plane::raycast(const Ray& ray) const {
    float denom = glm::dot(ray.direction, normal_);
    // A ray nearly parallel to the plane has no usable crossing, and dividing by denom would blow
    // up.
    if (std::fabs(denom) < 1e-7f) {
        return std::nullopt;
    }
    float enter = -(glm::dot(ray.origin, normal_) + distance_) / denom;
    if (enter < 0.0f) {
        return std::nullopt;
    }
    return enter;
}

} // namespace platform
