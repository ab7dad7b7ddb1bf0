// The physics world: its calls, settings and the registration of colliders and bodies.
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

// Forwards the public calls to Impl and keeps the registers of colliders and bodies. Collider data
// lies in parallel arrays indexed by the collider's slot_, and removal moves the last element into
// the gap, so slots are not stable. Each collider is assigned to the nearest registered body at or
// above its object, or stands as static. Changes here only mark bodies and static colliders dirty;
// syncBullet later builds their proxies from the state it finds then.
PhysicsWorld::PhysicsWorld(World& world) : System(world), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) {
    impl_->step(dt);
}
void PhysicsWorld::dispatchEvents() {
    impl_->dispatchEvents();
}
std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                LayerMask mask) const {
    return impl_->raycast(origin, direction, maxDistance, mask);
}
std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance,
                                                LayerMask mask) const {
    return raycast(ray.origin, ray.direction, maxDistance, mask);
}
std::optional<RaycastHit> PhysicsWorld::segmentCast(Vec3 from, Vec3 to, LayerMask mask) const {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    // Written as a negation so that a NaN length is turned away along with zero, before the
    // division. From (0,0,0) to (0,3,4) the cast runs along (0, 0.6, 0.8) for at most 5.
    if (!(len > 0.0f)) {
        return std::nullopt;
    }
    return raycast(from, d / len, len, mask);
}
bool PhysicsWorld::queriesHitTriggers() const {
    return impl_->queriesHitTriggers_;
}
void PhysicsWorld::setQueriesHitTriggers(bool hit) {
    impl_->queriesHitTriggers_ = hit;
}
void PhysicsWorld::syncTransforms() {
    impl_->syncTransforms();
}
Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity_;
}
void PhysicsWorld::setGravity(Vec3 gravity) {
    impl_->setGravity(gravity);
}
void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    impl_->setLayersCollide(a, b, collide);
}
bool PhysicsWorld::layersCollide(int a, int b) const {
    return impl_->layersCollide(a, b);
}
LayerMask PhysicsWorld::collisionMask(int layer) const {
    return impl_->collisionMask(layer);
}
float PhysicsWorld::triggerCellSize() const {
    return impl_->grid_.cellSize();
}
void PhysicsWorld::setTriggerCellSize(float size) {
    impl_->grid_.setCellSize(size);
}
Vec3 PhysicsWorld::triggerGridOrigin() const {
    return impl_->grid_.origin();
}
void PhysicsWorld::setTriggerGridOrigin(Vec3 origin) {
    impl_->grid_.setOrigin(origin);
}
std::size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders_.size();
}
std::size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies_.size();
}
std::size_t PhysicsWorld::overlapCount() const {
    return impl_->pairKeys_.size();
}
void PhysicsWorld::addCollider(Collider& collider) {
    impl_->addCollider(collider);
}
void PhysicsWorld::removeCollider(Collider& collider) {
    impl_->removeCollider(collider);
}
void PhysicsWorld::colliderChanged(Collider& collider) {
    impl_->colliderChanged(collider);
}
void PhysicsWorld::filterChanged(Collider& collider) {
    impl_->filterChanged(collider);
}
Rigidbody* PhysicsWorld::bodyOf(const Collider& collider) const {
    return impl_->bodyOf(collider);
}
void PhysicsWorld::addBody(Rigidbody& body) {
    impl_->addBody(body);
}
void PhysicsWorld::removeBody(Rigidbody& body) {
    impl_->removeBody(body);
}
void PhysicsWorld::bodyChanged(Rigidbody& body) {
    impl_->bodyChanged(body);
}
void PhysicsWorld::queueForces(Rigidbody& body) {
    impl_->queueForces(body);
}

// --- the insides -------------------------------------------------------------------

PhysicsWorld::Impl::Impl(PhysicsWorld& owner_)
    : bullet_(std::make_unique<BulletScene>()), owner(owner_) {
    // All bits set: every layer collides with every other until setLayersCollide clears a pair.
    layerMasks_.fill(0xFFFFFFFFu);
    bullet_->setGravity(gravity_);
}

PhysicsWorld::Impl::~Impl() {
    // Objects are torn down before the subsystems; whatever is left lets go of us.
    for (Entry& e : colliders_) {
        // With slot -1 and no world pointer, later setter calls and onDisable on a surviving
        // collider do nothing instead of reaching a destroyed world.
        e.collider->slot_ = -1;
        e.collider->physics_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        b->slot_ = -1;
        b->physics_ = nullptr;
        b->forcesQueued_ = false;
    }
}

// --- settings ---------------------------------------------------------------------

void PhysicsWorld::Impl::setGravity(Vec3 gravity) {
    // Kept here as well because gravity() answers from this copy, not from Bullet.
    gravity_ = gravity;
    bullet_->setGravity(gravity);
}

void PhysicsWorld::Impl::setLayersCollide(int a, int b, bool collide) {
    assert(a >= 0 && a < 32 && b >= 0 && b < 32 && "setLayersCollide: layers are 0 to 31");
    // The assert is gone in release builds, so this check keeps a bad layer from indexing past the
    // masks or shifting by 32 or more.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        return;
    }
    const auto ua = static_cast<unsigned>(a);
    const auto ub = static_cast<unsigned>(b);
    if (collide) {
        // Both rows change together to keep the table symmetric. Separating layers 3 and 5 clears
        // bit 5 in mask 3 and bit 3 in mask 5.
        layerMasks_[ua] |= 1u << ub;
        layerMasks_[ub] |= 1u << ua;
    } else {
        layerMasks_[ua] &= ~(1u << ub);
        layerMasks_[ub] &= ~(1u << ua);
    }
    // Bullet's filters are set when a proxy is built: rebuild them all.
    for (Rigidbody* body : bodies_) {
        markDirty(body);
    }
    for (Entry& e : colliders_) {
        // Entries without a proxy need nothing: triggers and owned colliders have none of their
        // own, and a static solid still waiting for its first build will read the new masks then.
        if (e.proxy != nullptr) {
            e.proxyDirty = true;
            dirtyStatics_.emplace_back(e.collider);
        }
    }
}

LayerMask PhysicsWorld::Impl::collisionMask(int layer) const {
    // A layer outside 0 to 31 yields the empty mask rather than an error.
    return layer >= 0 && layer < 32 ? LayerMask(layerMasks_[static_cast<unsigned>(layer)])
                                    : LayerMask::none();
}

// --- registration -------------------------------------------------------------------

Rigidbody* PhysicsWorld::Impl::findOwner(const Collider& collider) const {
    // Starts at the collider's own object and climbs, so the nearest body wins. Bodies that are
    // not registered with this world are passed over, which lets removeBody find the next one up
    // simply by clearing the slot first.
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        for (const auto& c : t->object().components()) {
            if (auto* b = dynamic_cast<Rigidbody*>(c.get());
                b != nullptr && b->slot_ >= 0 && b->physics_ == &owner) {
                return b;
            }
        }
    }
    return nullptr;
}

// Sets the body's own flag and the shared one that tells syncBullet a scan is worthwhile. Null and
// unregistered bodies are accepted and ignored, so callers need not check.
void PhysicsWorld::Impl::markDirty(Rigidbody* body) {
    if (body != nullptr && body->slot_ >= 0) {
        body->dirty_ = true;
        bodiesDirty_ = true;
    }
}

// Moves an entry between owners and keeps both bodies' counters right: ownedColliders_ counts
// triggers too, solidColliders_ does not. Both bodies are marked dirty since their child lists
// change. Calling it with the current owner changes no counter. The collider must already have its
// slot.
void PhysicsWorld::Impl::setOwner(Entry& e, Rigidbody* body) {
    Rigidbody* old = e.body;
    if (old != body) {
        if (old != nullptr) {
            old->solidColliders_ -= e.trigger ? 0 : 1;
            --old->ownedColliders_;
            markDirty(old);
        }
        e.body = body;
        if (body != nullptr) {
            body->solidColliders_ += e.trigger ? 0 : 1;
            ++body->ownedColliders_;
            markDirty(body);
            // As a child of a body the collider is part of that body's proxy; keeping its static
            // one would put the same solid in Bullet twice.
            destroyProxy(e.proxy);
        }
    }
    // A static solid without a proxy is queued for one. The proxyDirty test avoids listing it
    // again when it is already waiting.
    if (e.body == nullptr && !e.trigger && e.proxy == nullptr && !e.proxyDirty) {
        e.proxyDirty = true;
        dirtyStatics_.emplace_back(e.collider);
    }
    roles_[static_cast<std::size_t>(e.collider->slot_)] = roleOf(e.trigger, e.body != nullptr);
}

void PhysicsWorld::Impl::addCollider(Collider& c) {
    assert(c.slot_ < 0 && "PhysicsWorld::addCollider: the collider is already registered");
    if (c.slot_ >= 0) {
        return;
    }
    c.physics_ = &owner;
    // The slot is the index the following push_backs will fill, so every parallel array must grow
    // by exactly one here.
    c.slot_ = static_cast<int>(colliders_.size());
    Entry e;
    e.collider = &c;
    e.transform = &c.transform();
    e.object = &c.object();
    e.parent = c.transform().parent();
    e.id = nextId_++;
    e.layer = c.object().layer();
    e.trigger = c.isTrigger();
    cacheShape(e);
    colliders_.push_back(e);
    shapes_.push_back(c.worldShape());
    boxes_.push_back(padded(shapes_.back()));
    castKeys_.push_back(castKey(e.layer, e.trigger));
    // Entered as unowned at first; setOwner below writes the final role, and needs this element to
    // exist.
    roles_.push_back(roleOf(e.trigger, false));
    filters_.push_back(c.pairFilter());
    // Comes last because setOwner indexes by slot and may queue the collider for a static build.
    setOwner(colliders_.back(), findOwner(c));
}

// Takes a collider out by filling its slot with the last one. Unregistered colliders, and those of
// another world, are ignored, so a second call is harmless.
void PhysicsWorld::Impl::removeCollider(Collider& c) {
    if (c.slot_ < 0 || c.physics_ != &owner) {
        return;
    }
    const auto slot = static_cast<std::size_t>(c.slot_);
    Entry& e = colliders_[slot];
    // The body's counters and the proxy are settled before the swap, because e refers to the slot
    // and would afterwards describe a different collider.
    if (e.body != nullptr) {
        e.body->solidColliders_ -= e.trigger ? 0 : 1;
        --e.body->ownedColliders_;
        markDirty(e.body);
    }
    destroyProxy(e.proxy);
    const std::size_t last = colliders_.size() - 1;
    // With 5 colliders, removing slot 1 moves slot 4 into it in every array, and the moved
    // collider is told its new slot. Missing one array would pair its data with the wrong
    // collider.
    if (slot != last) {
        colliders_[slot] = colliders_[last];
        shapes_[slot] = shapes_[last];
        boxes_[slot] = boxes_[last];
        roles_[slot] = roles_[last];
        castKeys_[slot] = castKeys_[last];
        filters_[slot] = filters_[last];
        colliders_[slot].collider->slot_ = static_cast<int>(slot);
    }
    colliders_.pop_back();
    shapes_.pop_back();
    boxes_.pop_back();
    roles_.pop_back();
    castKeys_.pop_back();
    filters_.pop_back();
    c.slot_ = -1;
}

void PhysicsWorld::Impl::colliderChanged(Collider& c) {
    if (c.slot_ < 0 || c.physics_ != &owner) {
        return;
    }
    const auto slot = static_cast<std::size_t>(c.slot_);
    Entry& e = colliders_[slot];
    // The body's solid count is corrected while e.trigger still holds the old value. The owned
    // count stays, as triggers are owned too.
    if (e.trigger != c.isTrigger()) {
        if (e.body != nullptr) {
            e.body->solidColliders_ += c.isTrigger() ? -1 : 1;
        }
        e.trigger = c.isTrigger();
        if (e.trigger) {
            // A static collider turned trigger leaves Bullet at once; for an owned one there is no
            // proxy here, and the body's rebuild drops the child.
            destroyProxy(e.proxy);
        }
    }
    if (e.body != nullptr) {
        markDirty(e.body);
    } else if (!e.trigger) {
        e.proxyDirty = true;
        // May list the same collider several times between syncs; syncBullet rebuilds it once,
        // since the first rebuild clears proxyDirty.
        dirtyStatics_.emplace_back(e.collider);
    }
    cacheShape(e);
    e.poseStamp = kNeverRead;
    // The shape is read before its padded box, which is computed from it.
    shapes_[slot] = c.worldShape();
    boxes_[slot] = padded(shapes_[slot]);
    castKeys_[slot] = castKey(e.layer, e.trigger);
    roles_[slot] = roleOf(e.trigger, e.body != nullptr);
}

void PhysicsWorld::Impl::filterChanged(Collider& c) {
    if (c.slot_ >= 0 && c.physics_ == &owner) {
        // Only the copy kept by slot is refreshed; a filter change causes no proxy rebuild.
        filters_[static_cast<std::size_t>(c.slot_)] = c.pairFilter();
    }
}

void PhysicsWorld::Impl::addBody(Rigidbody& b) {
    assert(b.slot_ < 0 && "PhysicsWorld::addBody: the body is already registered");
    if (b.slot_ >= 0) {
        return;
    }
    b.physics_ = &owner;
    b.slot_ = static_cast<int>(bodies_.size());
    b.solidColliders_ = 0;
    b.ownedColliders_ = 0;
    // Records the starting pose as the one last written, the reference syncBullet uses to tell a
    // teleport from the body's own motion.
    b.writtenPosition_ = b.transform().position();
    b.writtenRotation_ = b.transform().rotation();
    bodies_.push_back(&b);
    bodyProxies_.push_back(nullptr);
    // The step lists at most every body for a rebuild: room for them now, not in a step.
    if (rebuildBodies_.capacity() < bodies_.capacity()) {
        rebuildBodies_.reserve(bodies_.capacity());
    }
    // Must follow the slot assignment, since markDirty ignores bodies without one.
    markDirty(&b);
    // Cleared first so that queueForces does list the body. Velocities and forces set before
    // registration are queued this way rather than lost.
    b.forcesQueued_ = false;
    if (b.velocitySet_ || b.angularVelocitySet_ || b.force_ != Vec3(0.0f) ||
        b.torque_ != Vec3(0.0f)) {
        queueForces(b);
    }
    // The colliders on the body's object and below may be its own from now on.
    std::vector<const Transform*>& stack = walkScratch_;
    stack.assign(1, &b.transform());
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        for (const auto& comp : t->object().components()) {
            if (auto* c = dynamic_cast<Collider*>(comp.get());
                c != nullptr && c->slot_ >= 0 && c->physics_ == &owner) {
                // The owner is looked up again instead of assuming this body: a collider below
                // another registered body further down the tree stays with that one.
                setOwner(colliders_[static_cast<std::size_t>(c->slot_)], findOwner(*c));
            }
        }
        for (const Transform* child : t->children()) {
            stack.push_back(child);
        }
    }
}

void PhysicsWorld::Impl::removeBody(Rigidbody& b) {
    if (b.slot_ < 0 || b.physics_ != &owner) {
        return;
    }
    // The proxy pointer is saved first, as its array element is about to be overwritten by the
    // last one.
    const auto slot = static_cast<std::size_t>(b.slot_);
    BulletProxy* proxy = bodyProxies_[slot];
    bodyProxies_[slot] = bodyProxies_.back();
    bodyProxies_.pop_back();
    bodies_[slot] = bodies_.back();
    bodies_[slot]->slot_ = static_cast<int>(slot);
    bodies_.pop_back();
    // Has to follow the slot update above: when the body is itself the last, that line writes its
    // old slot back into it. From here findOwner no longer sees the body.
    b.slot_ = -1;
    b.dirty_ = false;
    if (b.forcesQueued_) {
        b.forcesQueued_ = false;
        // forcesQueued_ guarantees exactly one entry in the list, so one search and removal is
        // enough and no dangling pointer stays behind.
        auto it = std::find(forced_.begin(), forced_.end(), &b);
        *it = forced_.back();
        forced_.pop_back();
    }
    destroyProxy(proxy);
    // Its colliders go to the next body up, or become static. They are almost
    // always below it; only one moved away since the last step needs the full scan.
    std::vector<const Transform*>& stack = walkScratch_;
    stack.assign(1, &b.transform());
    // setOwner lowers ownedColliders_ with each collider handed on, so the walk ends as soon as
    // none is left.
    while (!stack.empty() && b.ownedColliders_ > 0) {
        const Transform* t = stack.back();
        stack.pop_back();
        for (const auto& comp : t->object().components()) {
            auto* c = dynamic_cast<Collider*>(comp.get());
            if (c != nullptr && c->slot_ >= 0 && c->physics_ == &owner &&
                colliders_[static_cast<std::size_t>(c->slot_)].body == &b) {
                setOwner(colliders_[static_cast<std::size_t>(c->slot_)], findOwner(*c));
            }
        }
        for (const Transform* child : t->children()) {
            stack.push_back(child);
        }
    }
    if (b.ownedColliders_ > 0) {
        for (Entry& e : colliders_) {
            if (e.body == &b) {
                setOwner(e, findOwner(*e.collider));
            }
        }
    }
    b.solidColliders_ = 0;
    b.ownedColliders_ = 0;
}

// Only marks the body, so several property changes between two syncs cost a single rebuild.
void PhysicsWorld::Impl::bodyChanged(Rigidbody& b) {
    markDirty(&b);
}

void PhysicsWorld::Impl::queueForces(Rigidbody& b) {
    // The flag keeps a body from being listed twice, which would apply its force twice in one
    // sync.
    if (b.slot_ >= 0 && b.physics_ == &owner && !b.forcesQueued_) {
        b.forcesQueued_ = true;
        forced_.push_back(&b);
    }
}

} // namespace platform
