// The physics world's casts: exact tests against the shapes the last step placed.
#include "PhysicsWorldImpl.h"

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <typeinfo>

namespace platform {

namespace {

// Slab test with the inverse direction worked out once per cast.
bool rayMeetsBox(Vec3 o, Vec3 inv, float maxDistance, const Aabb& box) {
    float tMin = 0.0f;
    float tMax = maxDistance;
    for (int k = 0; k < 3; ++k) {
        if (std::isinf(inv[k])) {
            if (o[k] < box.min[k] || o[k] > box.max[k]) {
                return false;
            }
            continue;
        }
        float t1 = (box.min[k] - o[k]) * inv[k];
        float t2 = (box.max[k] - o[k]) * inv[k];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) {
            return false;
        }
    }
    return true;
}

} // namespace

// --- casts --------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Impl::raycast(Vec3 origin, Vec3 direction,
                                                      float maxDistance, LayerMask mask) const {
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    const Vec3 d = direction / len;
    Vec3 inv;
    for (int k = 0; k < 3; ++k) {
        inv[k] = std::fabs(d[k]) < 1e-20f ? std::numeric_limits<float>::infinity() : 1.0f / d[k];
    }
    // The box around the whole cast rejects most colliders with six compares,
    // before the slab test.
    Aabb reach;
    for (int k = 0; k < 3; ++k) {
        float end = origin[k];
        if (d[k] != 0.0f) {
            end = std::isinf(maxDistance) ? (d[k] > 0.0f ? maxDistance : -maxDistance)
                                          : origin[k] + d[k] * maxDistance;
        }
        // Padded like the collider boxes, so rounding of the end rejects nothing.
        const float pad = 1e-3f + 1e-5f * (std::fabs(origin[k]) + std::fabs(end));
        reach.min[k] = std::min(origin[k], end) - pad;
        reach.max[k] = std::max(origin[k], end) + pad;
    }
    const std::uint8_t triggerBit = queriesHitTriggers_ ? 0 : 0x80;
    float best = maxDistance;
    std::size_t bestSlot = colliders_.size();
    Vec3 bestNormal(0.0f);
    const std::uint8_t* keys = castKeys_.data();
    // Keys index one 64-bit set: bits 0-31 solid colliders per layer, 32-63 triggers.
    const std::uint64_t accepted =
        mask.bits | (triggerBit == 0 ? static_cast<std::uint64_t>(mask.bits) << 32 : 0);
    for (std::size_t i = 0, count = colliders_.size(); i < count; ++i) {
        // A tight skip over colliders the mask leaves out (small moving triggers among larger
        // colliders).
        while (i < count && ((accepted >> ((keys[i] & 31u) | ((keys[i] >> 2u) & 32u))) & 1u) == 0) {
            ++i;
        }
        if (i == count) {
            break;
        }
        if (!boxes_[i].overlaps(reach) || !rayMeetsBox(origin, inv, best, boxes_[i])) {
            continue;
        }
        const WorldShape& s = shapes_[i];
        if (s.contains(origin)) {
            continue;
        }
        float t = 0.0f;
        Vec3 n;
        if (s.raycast(origin, d, best, t, n) && (bestSlot == colliders_.size() || t < best)) {
            best = t;
            bestSlot = i;
            bestNormal = n;
        }
    }
    if (bestSlot == colliders_.size()) {
        return std::nullopt;
    }
    const Entry& e = colliders_[bestSlot];
    RaycastHit hit;
    hit.collider = e.collider;
    hit.object = &e.collider->object();
    hit.body = e.body;
    hit.distance = best;
    hit.point = origin + d * best;
    hit.normal = bestNormal;
    return hit;
}

} // namespace platform
