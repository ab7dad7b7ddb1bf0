// What a behaviour learns of a solid contact: the other side and where they touch.
#pragma once

#include "platform/core/Types.h"

namespace platform {

class Collider;
class Rigidbody;
class SceneObject;

struct Collision {
    // The other side's collider, its object and its body (null when static).
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Rigidbody* body = nullptr;
    // A contact point and the normal pointing from the other side towards this one.
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    // This side's velocity minus the other side's, at the time of the step.
    Vec3 relativeVelocity{0.0f};
};

} // namespace platform
