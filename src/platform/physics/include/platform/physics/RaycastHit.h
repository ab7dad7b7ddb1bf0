// The first collider a ray or segment cast meets.
#pragma once

#include "platform/core/Types.h"

namespace platform {

class Collider;
class Rigidbody;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    // The collider's own object, and the body that moves it (null when static).
    SceneObject* object = nullptr;
    Rigidbody* body = nullptr;
    Vec3 point{0.0f};
    // The surface normal at the point, facing the ray's origin side.
    Vec3 normal{0.0f};
    // From the origin (ray) or from the start point (segment).
    float distance = 0.0f;
};

} // namespace platform
