// What Bullet holds for one body or one static solid collider: a collision
// object with a compound of the solid colliders it moves.
#pragma once

#include "WorldShape.h"

#include <cstdint>
#include <vector>

class btCollisionObject;
class btCompoundShape;
class btCollisionShape;

namespace platform {

class Collider;
class Rigidbody;

struct BulletProxy {
    std::uint32_t id = 0;
    // Exactly one of the two: the body, or the static collider.
    Rigidbody* body = nullptr;
    Collider* staticCollider = nullptr;
    bool dynamic = false;
    // Compound child index -> the collider it stands for, and the shape it was built from.
    std::vector<Collider*> children;
    std::vector<WorldShape> built;
    btCollisionObject* object = nullptr;
    btCompoundShape* compound = nullptr;
    std::vector<btCollisionShape*> shapes;
};

} // namespace platform
