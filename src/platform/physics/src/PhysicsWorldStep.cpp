// The physics world's fixed step: kinematic moves, shape reads and the trigger pairs.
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

// Sorts items with unique 64-bit keys. A busy scene has tens of thousands of
// overlapping pairs a step, where a comparison sort cost a seventh of the frame;
// the keys are two small ids, so a radix sort over only the bytes that differ
// takes a few passes.
template <class T> void sortByKey(std::vector<T>& items, std::vector<T>& scratch) {
    if (items.size() < 64) {
        std::sort(items.begin(), items.end(), [](const T& x, const T& y) { return x.key < y.key; });
        return;
    }
    std::uint64_t all = ~std::uint64_t{0};
    std::uint64_t any = 0;
    for (const T& item : items) {
        all &= item.key;
        any |= item.key;
    }
    const std::uint64_t varying = all ^ any;
    scratch.resize(items.size());
    std::array<std::uint32_t, 256> starts{};
    for (unsigned shift = 0; shift < 64; shift += 8) {
        if (((varying >> shift) & 0xffu) == 0) {
            continue;
        }
        starts.fill(0);
        for (const T& item : items) {
            ++starts[(item.key >> shift) & 0xffu];
        }
        std::uint32_t sum = 0;
        for (std::uint32_t& start : starts) {
            const std::uint32_t count = start;
            start = sum;
            sum += count;
        }
        for (const T& item : items) {
            scratch[starts[(item.key >> shift) & 0xffu]++] = item;
        }
        items.swap(scratch);
    }
}

} // namespace

// --- the step -------------------------------------------------------------------------

void PhysicsWorld::Impl::applyMove(Rigidbody& b, Transform& t, float dt) {
    if (b.kinematic_) {
        if (b.hasMovePosition_) {
            const Vec3 before = t.position();
            t.setPosition(b.movePosition_);
            b.velocity_ = (b.movePosition_ - before) / dt;
        } else {
            b.velocity_ = Vec3(0.0f);
        }
        if (b.hasMoveRotation_) {
            t.setRotation(b.moveRotation_);
        }
    } else if (b.hasMovePosition_ || b.hasMoveRotation_) {
        t.setPositionAndRotation(b.hasMovePosition_ ? b.movePosition_ : t.position(),
                                 b.hasMoveRotation_ ? b.moveRotation_ : t.rotation());
    }
    b.hasMovePosition_ = false;
    b.hasMoveRotation_ = false;
}

void PhysicsWorld::Impl::applyMoves(float dt) {
    for (Rigidbody* b : bodies_) {
        if (b->movedInStep_ != stepCount_) {
            applyMove(*b, b->transform(), dt);
        }
    }
}

// A frame that adds nothing to its children's poses: none, or a root at the
// origin, unrotated, at unit scale and without a body (a pool's parent). A
// collider under it is placed by its local pose, which equals the world pose.
bool PhysicsWorld::Impl::stillFrame(const Transform* parent) {
    if (parent == nullptr) {
        return true;
    }
    for (const StillFrame& f : stillFrames_) {
        if (f.frame == parent) {
            return f.still;
        }
    }
    bool still = parent->parent() == nullptr && parent->localPosition() == Vec3(0.0f) &&
                 parent->localRotation() == kIdentity && parent->localScale() == Vec3(1.0f);
    for (const auto& c : parent->object().components()) {
        const Rigidbody* b = SceneObject::as<Rigidbody>(*c);
        still = still && !(b != nullptr && b->slot_ >= 0 && b->physics_ == &owner);
    }
    stillFrames_[nextStillFrame_] = {parent, still};
    nextStillFrame_ = (nextStillFrame_ + 1) % stillFrames_.size();
    return still;
}

// A step in which Bullet reads no transform (nothing in it, nothing to rebuild):
// the move of a kinematic body on a collider's own object, whose frame adds
// nothing (a small moving trigger, alone or under its pool's parent), touches no other
// collider's pose but those below it, so it is applied while its colliders are
// read, one visit to the object instead of two. Colliders below a moving object
// and everything else are read after all moves, as usual.
void PhysicsWorld::Impl::refreshWithStillMoves(float dt) {
    laterSlots_.clear();
    std::size_t moved = 0;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        const Entry& e = colliders_[i];
        Transform& t = *e.transform;
        if (t.parent() != e.parent || !stillFrame(t.parent())) {
            laterSlots_.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        Rigidbody* b = e.body;
        if (b != nullptr && b->movedInStep_ != stepCount_) {
            // Bullet is empty, so no body has a proxy; the frame has no body, so the
            // collider's body is on its own object.
            if (!b->kinematic_ || &b->transform() != &t) {
                laterSlots_.push_back(static_cast<std::uint32_t>(i));
                continue;
            }
            applyStillMove(*b, t, dt);
            b->movedInStep_ = stepCount_;
            ++moved;
        }
        refreshEntry(i);
    }
    if (moved < bodies_.size()) {
        applyMoves(dt);
    }
    for (std::uint32_t slot : laterSlots_) {
        refreshEntry(slot);
    }
}

// applyMove for a kinematic body whose frame adds nothing: the world position
// is the local one, so no walk up the parents.
void PhysicsWorld::Impl::applyStillMove(Rigidbody& b, Transform& t, float dt) {
    if (b.hasMovePosition_) {
        const Vec3 before = t.localPosition();
        t.setLocalPosition(b.movePosition_);
        b.velocity_ = (b.movePosition_ - before) / dt;
    } else {
        b.velocity_ = Vec3(0.0f);
    }
    if (b.hasMoveRotation_) {
        t.setRotation(b.moveRotation_);
    }
    b.hasMovePosition_ = false;
    b.hasMoveRotation_ = false;
}

void PhysicsWorld::Impl::step(float dt) {
    if (!(dt > 0.0f)) {
        return;
    }
    lastStep_ = dt;
    stillFrames_.fill({});
    // Zero is a body's "not moved yet" mark.
    if (++stepCount_ == 0) {
        stepCount_ = 1;
    }
    // Bullet reads transforms only when it holds something or has something to build.
    const bool bulletIdle = bullet_->empty() && !bodiesDirty_ && dirtyStatics_.empty();
    if (!bulletIdle) {
        applyMoves(dt);
        syncBullet();
    }
    if (!bullet_->empty()) {
        bullet_->step(dt);
        readBack();
    }
    for (Rigidbody* b : forced_) {
        b->force_ = Vec3(0.0f);
        b->torque_ = Vec3(0.0f);
        b->velocitySet_ = false;
        b->angularVelocitySet_ = false;
        b->forcesQueued_ = false;
    }
    forced_.clear();
    if (bulletIdle) {
        refreshWithStillMoves(dt);
    } else {
        syncTransforms();
    }
    findTriggerPairs();
    findContacts();
}

void PhysicsWorld::Impl::refreshEntry(std::size_t slot) {
    Entry& e = colliders_[slot];
    const Transform& t = *e.transform;
    if (t.parent() != e.parent) {
        e.parent = t.parent();
        setOwner(e, findOwner(*e.collider));
    }
    const int layer = e.object->layer();
    if (layer != e.layer) {
        e.layer = layer;
        e.poseStamp = kNeverRead;
        if (e.body != nullptr) {
            markDirty(e.body);
        } else if (e.proxy != nullptr) {
            e.proxyDirty = true;
            dirtyStatics_.emplace_back(e.collider);
        }
    }
    // Roots and pooled objects under their pool's parent need no walk up the parents.
    const bool root = stillFrame(t.parent());
    if (!root) {
        // Below other frames the world pose costs a walk up the parents: skipped
        // when nothing on the way changed since the last read.
        const std::uint64_t stamp = t.poseStamp();
        if (stamp == e.poseStamp) {
            return;
        }
        e.poseStamp = stamp;
    }
    const Vec3 position = root ? t.localPosition() : t.position();
    const Quat rotation = root ? t.localRotation() : t.rotation();
    const Vec3 scale = root ? t.localScale() : t.lossyScale();
    WorldShape& shape = shapes_[slot];
    if (e.sphere && e.center == Vec3(0.0f)) {
        // A sphere on its object's origin (a small moving trigger): no rotation to apply. Written
        // in place: a whole shape built and copied cost more than the rest of the read.
        const Vec3 s = glm::abs(scale);
        const float radius = std::fabs(e.radius) * std::max({s.x, s.y, s.z});
        if (shape.kind == ShapeKind::Sphere) {
            shape.center = position;
            shape.radius = radius;
        } else {
            shape = WorldShape::sphere(position, radius);
        }
    } else if (e.sphere) {
        shape = SphereCollider::shapeFor(e.center, e.radius, position, rotation, scale);
    } else {
        shape = e.collider->shapeAt(position, rotation, scale);
    }
    boxes_[slot] = padded(shape);
    castKeys_[slot] = castKey(e.layer, e.trigger);
}

void PhysicsWorld::Impl::cacheShape(Entry& e) {
    // Only a plain sphere: a subclass may place its shape otherwise.
    e.sphere = typeid(*e.collider) == typeid(SphereCollider);
    e.radius = e.sphere ? static_cast<const SphereCollider*>(e.collider)->radius() : 0.0f;
    e.center = e.collider->center();
}

void PhysicsWorld::Impl::syncTransforms() {
    // Frames may have moved since the step.
    stillFrames_.fill({});
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        refreshEntry(i);
    }
}

void PhysicsWorld::Impl::findTriggerPairs() {
    gridPairs_.clear();
    grid_.findPairs(boxes_, roles_, filters_, gridPairs_);
    candidates_.clear();
    for (const auto& [i, j] : gridPairs_) {
        const Entry& a = colliders_[i];
        const Entry& b = colliders_[j];
        if (!layersCollide(a.layer, b.layer) || !shapesOverlap(shapes_[i], shapes_[j])) {
            continue;
        }
        // The first registered collider hears first.
        if (a.id < b.id) {
            candidates_.push_back({pairKey(a.id, b.id), i, j});
        } else {
            candidates_.push_back({pairKey(a.id, b.id), j, i});
        }
    }
    sortByKey(candidates_, candidateScratch_);
    newKeys_.clear();
    auto old = pairKeys_.begin();
    for (const Candidate& c : candidates_) {
        while (old != pairKeys_.end() && *old < c.key) {
            ++old;
        }
        if (old == pairKeys_.end() || *old != c.key) {
            sensorEvents_.push_back(
                {Ref<Collider>(colliders_[c.i].collider), Ref<Collider>(colliders_[c.j].collider)});
        }
        newKeys_.push_back(c.key);
    }
    pairKeys_.swap(newKeys_);
}

} // namespace platform
