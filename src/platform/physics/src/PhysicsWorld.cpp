// The physics world: registration, the fixed step, event collection and dispatch, casts.
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <typeinfo>

namespace platform {

namespace {

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) {
        std::swap(a, b);
    }
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

// Sorts items with unique 64-bit keys. A busy battle has tens of thousands of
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

std::uint8_t roleOf(bool trigger, bool body) {
    return static_cast<std::uint8_t>((trigger ? TriggerGrid::kTrigger : 0) |
                                     (body ? TriggerGrid::kBody : 0));
}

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

// Boxes are kept a little larger than the shapes, so that the cheap tests never
// reject what the exact test near a surface would accept.
Aabb padded(const WorldShape& s) {
    Aabb b = s.kind == ShapeKind::Sphere
                 ? Aabb{s.center - Vec3(s.radius), s.center + Vec3(s.radius)}
                 : s.bounds();
    for (int k = 0; k < 3; ++k) {
        float pad = 1e-3f + 1e-5f * (std::fabs(b.min[k]) + std::fabs(b.max[k]));
        b.min[k] -= pad;
        b.max[k] += pad;
    }
    return b;
}

std::uint8_t castKey(int layer, bool trigger) {
    return static_cast<std::uint8_t>((layer & 31) | (trigger ? 0x80 : 0));
}

bool samePose(Vec3 a, Quat qa, Vec3 b, Quat qb) {
    return a == b && qa == qb;
}

} // namespace

PhysicsWorld::PhysicsWorld(World& world) : System(world), bullet_(std::make_unique<BulletScene>()) {
    layerMasks_.fill(0xFFFFFFFFu);
    bullet_->setGravity(gravity_);
}

PhysicsWorld::~PhysicsWorld() {
    // Objects are torn down before the subsystems; whatever is left lets go of us.
    for (Entry& e : colliders_) {
        e.collider->slot_ = -1;
        e.collider->physics_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        b->slot_ = -1;
        b->physics_ = nullptr;
        b->proxy_ = nullptr;
        b->forcesQueued_ = false;
    }
}

// --- settings ---------------------------------------------------------------------

void PhysicsWorld::setGravity(Vec3 gravity) {
    gravity_ = gravity;
    bullet_->setGravity(gravity);
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    assert(a >= 0 && a < 32 && b >= 0 && b < 32 && "setLayersCollide: layers are 0 to 31");
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        return;
    }
    const auto ua = static_cast<unsigned>(a);
    const auto ub = static_cast<unsigned>(b);
    if (collide) {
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
        if (e.proxy != nullptr) {
            e.proxyDirty = true;
            dirtyStatics_.emplace_back(e.collider);
        }
    }
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        return false;
    }
    return (layerMasks_[static_cast<unsigned>(a)] & (1u << static_cast<unsigned>(b))) != 0;
}

LayerMask PhysicsWorld::collisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? LayerMask(layerMasks_[static_cast<unsigned>(layer)])
                                    : LayerMask::none();
}

// --- registration -------------------------------------------------------------------

Rigidbody* PhysicsWorld::findOwner(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        for (const auto& c : t->object().components()) {
            if (auto* b = dynamic_cast<Rigidbody*>(c.get());
                b != nullptr && b->slot_ >= 0 && b->physics_ == this) {
                return b;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::markDirty(Rigidbody* body) {
    if (body != nullptr && body->slot_ >= 0) {
        body->dirty_ = true;
        bodiesDirty_ = true;
    }
}

void PhysicsWorld::setOwner(Entry& e, Rigidbody* body) {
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
            destroyProxy(e.proxy);
        }
    }
    if (e.body == nullptr && !e.trigger && e.proxy == nullptr && !e.proxyDirty) {
        e.proxyDirty = true;
        dirtyStatics_.emplace_back(e.collider);
    }
    roles_[static_cast<std::size_t>(e.collider->slot_)] = roleOf(e.trigger, e.body != nullptr);
}

void PhysicsWorld::addCollider(Collider& c) {
    assert(c.slot_ < 0 && "PhysicsWorld::addCollider: the collider is already registered");
    if (c.slot_ >= 0) {
        return;
    }
    c.physics_ = this;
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
    roles_.push_back(roleOf(e.trigger, false));
    filters_.push_back(c.pairFilter());
    setOwner(colliders_.back(), findOwner(c));
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.slot_ < 0 || c.physics_ != this) {
        return;
    }
    const auto slot = static_cast<std::size_t>(c.slot_);
    Entry& e = colliders_[slot];
    if (e.body != nullptr) {
        e.body->solidColliders_ -= e.trigger ? 0 : 1;
        --e.body->ownedColliders_;
        markDirty(e.body);
    }
    destroyProxy(e.proxy);
    const std::size_t last = colliders_.size() - 1;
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

void PhysicsWorld::colliderChanged(Collider& c) {
    if (c.slot_ < 0 || c.physics_ != this) {
        return;
    }
    const auto slot = static_cast<std::size_t>(c.slot_);
    Entry& e = colliders_[slot];
    if (e.trigger != c.isTrigger()) {
        if (e.body != nullptr) {
            e.body->solidColliders_ += c.isTrigger() ? -1 : 1;
        }
        e.trigger = c.isTrigger();
        if (e.trigger) {
            destroyProxy(e.proxy);
        }
    }
    if (e.body != nullptr) {
        markDirty(e.body);
    } else if (!e.trigger) {
        e.proxyDirty = true;
        dirtyStatics_.emplace_back(e.collider);
    }
    cacheShape(e);
    e.poseStamp = kNeverRead;
    shapes_[slot] = c.worldShape();
    boxes_[slot] = padded(shapes_[slot]);
    castKeys_[slot] = castKey(e.layer, e.trigger);
    roles_[slot] = roleOf(e.trigger, e.body != nullptr);
}

void PhysicsWorld::filterChanged(Collider& c) {
    if (c.slot_ >= 0 && c.physics_ == this) {
        filters_[static_cast<std::size_t>(c.slot_)] = c.pairFilter();
    }
}

Rigidbody* PhysicsWorld::bodyOf(const Collider& c) const {
    return c.slot_ >= 0 && c.physics_ == this ? colliders_[static_cast<std::size_t>(c.slot_)].body
                                              : nullptr;
}

void PhysicsWorld::addBody(Rigidbody& b) {
    assert(b.slot_ < 0 && "PhysicsWorld::addBody: the body is already registered");
    if (b.slot_ >= 0) {
        return;
    }
    b.physics_ = this;
    b.slot_ = static_cast<int>(bodies_.size());
    b.solidColliders_ = 0;
    b.ownedColliders_ = 0;
    b.proxy_ = nullptr;
    b.writtenPosition_ = b.transform().position();
    b.writtenRotation_ = b.transform().rotation();
    bodies_.push_back(&b);
    markDirty(&b);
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
                c != nullptr && c->slot_ >= 0 && c->physics_ == this) {
                setOwner(colliders_[static_cast<std::size_t>(c->slot_)], findOwner(*c));
            }
        }
        for (const Transform* child : t->children()) {
            stack.push_back(child);
        }
    }
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    if (b.slot_ < 0 || b.physics_ != this) {
        return;
    }
    const auto slot = static_cast<std::size_t>(b.slot_);
    bodies_[slot] = bodies_.back();
    bodies_[slot]->slot_ = static_cast<int>(slot);
    bodies_.pop_back();
    b.slot_ = -1;
    b.dirty_ = false;
    if (b.forcesQueued_) {
        b.forcesQueued_ = false;
        auto it = std::find(forced_.begin(), forced_.end(), &b);
        *it = forced_.back();
        forced_.pop_back();
    }
    destroyProxy(b.proxy_);
    // Its colliders go to the next body up, or become static. They are almost
    // always below it; only one moved away since the last step needs the full scan.
    std::vector<const Transform*>& stack = walkScratch_;
    stack.assign(1, &b.transform());
    while (!stack.empty() && b.ownedColliders_ > 0) {
        const Transform* t = stack.back();
        stack.pop_back();
        for (const auto& comp : t->object().components()) {
            auto* c = dynamic_cast<Collider*>(comp.get());
            if (c != nullptr && c->slot_ >= 0 && c->physics_ == this &&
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

void PhysicsWorld::bodyChanged(Rigidbody& b) {
    markDirty(&b);
}

void PhysicsWorld::queueForces(Rigidbody& b) {
    if (b.slot_ >= 0 && b.physics_ == this && !b.forcesQueued_) {
        b.forcesQueued_ = true;
        forced_.push_back(&b);
    }
}

// --- Bullet -------------------------------------------------------------------------

void PhysicsWorld::destroyProxy(BulletProxy*& proxy) {
    if (proxy != nullptr) {
        bullet_->destroy(proxy);
        proxy = nullptr;
    }
}

void PhysicsWorld::rebuildBody(Rigidbody& b) {
    b.dirty_ = false;
    destroyProxy(b.proxy_);
    if (b.slot_ < 0 || (b.kinematic_ && b.solidColliders_ <= 0)) {
        return;
    }
    BulletProxy proto;
    proto.id = nextId_++;
    proto.body = &b;
    shapeScratch_.clear();
    for (const Entry& e : colliders_) {
        if (e.body == &b && !e.trigger) {
            proto.children.push_back(e.collider);
            shapeScratch_.push_back(e.collider->worldShape());
        }
    }
    const Transform& t = b.transform();
    const int layer = b.object().layer();
    BulletScene::BodySetup setup;
    setup.dynamic = !b.kinematic_;
    setup.mass = b.mass_;
    setup.gravity = b.useGravity_;
    setup.group = static_cast<int>(1u << static_cast<unsigned>(layer));
    setup.mask = static_cast<int>(layerMasks_[static_cast<unsigned>(layer)]);
    b.proxy_ = bullet_->create(std::move(proto), t.position(), t.rotation(), shapeScratch_, setup);
    b.writtenPosition_ = t.position();
    b.writtenRotation_ = t.rotation();
    if (setup.dynamic) {
        bullet_->setVelocities(*b.proxy_, b.velocity_, b.angularVelocity_);
    }
}

void PhysicsWorld::rebuildStatic(Entry& e) {
    e.proxyDirty = false;
    destroyProxy(e.proxy);
    if (e.body != nullptr || e.trigger) {
        return;
    }
    BulletProxy proto;
    proto.id = nextId_++;
    proto.staticCollider = e.collider;
    proto.children.push_back(e.collider);
    const Transform& t = e.collider->transform();
    shapeScratch_.assign(1, e.collider->worldShape());
    e.layer = e.collider->object().layer();
    BulletScene::BodySetup setup;
    setup.group = static_cast<int>(1u << static_cast<unsigned>(e.layer));
    setup.mask = static_cast<int>(layerMasks_[static_cast<unsigned>(e.layer)]);
    e.proxy = bullet_->create(std::move(proto), t.position(), t.rotation(), shapeScratch_, setup);
}

void PhysicsWorld::syncBullet() {
    if (bodiesDirty_) {
        bodiesDirty_ = false;
        rebuildBodies_.clear();
        for (Rigidbody* b : bodies_) {
            if (b->dirty_) {
                rebuildBodies_.push_back(b);
            }
        }
        for (Rigidbody* b : rebuildBodies_) {
            rebuildBody(*b);
        }
    }
    if (!dirtyStatics_.empty()) {
        auto statics = std::move(dirtyStatics_);
        dirtyStatics_.clear();
        for (auto& ref : statics) {
            Collider* c = ref.get();
            if (c != nullptr && c->slot_ >= 0 && c->physics_ == this) {
                Entry& e = colliders_[static_cast<std::size_t>(c->slot_)];
                if (e.proxyDirty) {
                    rebuildStatic(e);
                }
            }
        }
    }
    if (bullet_->empty()) {
        return;
    }
    // Place every proxy where its objects are; a changed size needs a new proxy.
    proxyScratch_ = bullet_->proxies();
    rebuildBodies_.clear();
    std::vector<Collider*> staticRebuilds;
    for (BulletProxy* p : proxyScratch_) {
        const Transform& frame =
            p->body != nullptr ? p->body->transform() : p->staticCollider->transform();
        const Vec3 pos = frame.position();
        const Quat rot = frame.rotation();
        shapeScratch_.clear();
        for (Collider* c : p->children) {
            shapeScratch_.push_back(c->worldShape());
        }
        if (!bullet_->updateChildren(*p, pos, rot, shapeScratch_)) {
            if (p->body != nullptr) {
                rebuildBodies_.push_back(p->body);
            } else {
                staticRebuilds.push_back(p->staticCollider);
            }
            continue;
        }
        Rigidbody* b = p->body;
        if (b == nullptr || !p->dynamic) {
            bullet_->setPose(*p, pos, rot);
            continue;
        }
        // Dynamic: a transform set from outside since the last step is a teleport.
        if (!samePose(pos, rot, b->writtenPosition_, b->writtenRotation_)) {
            bullet_->setPose(*p, pos, rot);
            b->writtenPosition_ = pos;
            b->writtenRotation_ = rot;
        }
    }
    for (Rigidbody* b : rebuildBodies_) {
        rebuildBody(*b);
    }
    for (Collider* c : staticRebuilds) {
        rebuildStatic(colliders_[static_cast<std::size_t>(c->slot_)]);
    }
    for (Rigidbody* b : forced_) {
        if (b->proxy_ == nullptr || !b->proxy_->dynamic) {
            continue;
        }
        if (b->velocitySet_ || b->angularVelocitySet_) {
            bullet_->setVelocities(*b->proxy_, b->velocity_, b->angularVelocity_);
        }
        if (b->force_ != Vec3(0.0f) || b->torque_ != Vec3(0.0f)) {
            bullet_->applyForce(*b->proxy_, b->force_, b->torque_);
        }
    }
}

void PhysicsWorld::readBack() {
    for (Rigidbody* b : bodies_) {
        BulletProxy* p = b->proxy_;
        if (p == nullptr || !p->dynamic) {
            continue;
        }
        Vec3 pos;
        Quat rot;
        bullet_->pose(*p, pos, rot);
        b->transform().setPositionAndRotation(pos, rot);
        b->writtenPosition_ = b->transform().position();
        b->writtenRotation_ = b->transform().rotation();
        bullet_->velocities(*p, b->velocity_, b->angularVelocity_);
    }
}

// --- the step -------------------------------------------------------------------------

void PhysicsWorld::applyMove(Rigidbody& b, Transform& t, float dt) {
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

void PhysicsWorld::applyMoves(float dt) {
    for (Rigidbody* b : bodies_) {
        if (b->movedInStep_ != stepCount_) {
            applyMove(*b, b->transform(), dt);
        }
    }
}

// A frame that adds nothing to its children's poses: none, or a root at the
// origin, unrotated, at unit scale and without a body (a pool's parent). A
// collider under it is placed by its local pose, which equals the world pose.
bool PhysicsWorld::stillFrame(const Transform* parent) {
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
        still = still && !(b != nullptr && b->slot_ >= 0 && b->physics_ == this);
    }
    stillFrames_[nextStillFrame_] = {parent, still};
    nextStillFrame_ = (nextStillFrame_ + 1) % stillFrames_.size();
    return still;
}

// A step in which Bullet reads no transform (nothing in it, nothing to rebuild):
// the move of a kinematic body on a collider's own object, whose frame adds
// nothing (a boat, on its own or under its pool's parent), touches no other
// collider's pose but those below it, so it is applied while its colliders are
// read, one visit to the object instead of two. Colliders below a moving object
// and everything else are read after all moves, as usual.
void PhysicsWorld::refreshMovingBoats(float dt) {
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
void PhysicsWorld::applyStillMove(Rigidbody& b, Transform& t, float dt) {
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

void PhysicsWorld::step(float dt) {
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
        refreshMovingBoats(dt);
    } else {
        syncTransforms();
    }
    findTriggerPairs();
    findContacts();
}

void PhysicsWorld::refreshEntry(std::size_t slot) {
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
    // Roots and boats under their pool's parent need no walk up the parents.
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
        // A sphere on its object's origin (a boat): no rotation to apply. Written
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

void PhysicsWorld::cacheShape(Entry& e) {
    // Only a plain sphere: a subclass may place its shape otherwise.
    e.sphere = typeid(*e.collider) == typeid(SphereCollider);
    e.radius = e.sphere ? static_cast<const SphereCollider*>(e.collider)->radius() : 0.0f;
    e.center = e.collider->center();
}

void PhysicsWorld::syncTransforms() {
    // Frames may have moved since the step.
    stillFrames_.fill({});
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        refreshEntry(i);
    }
}

void PhysicsWorld::findTriggerPairs() {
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

Collider* PhysicsWorld::childCollider(const BulletProxy& p, int child) const {
    if (p.staticCollider != nullptr) {
        return p.staticCollider;
    }
    if (p.children.empty()) {
        return nullptr;
    }
    return child >= 0 && static_cast<std::size_t>(child) < p.children.size()
               ? p.children[static_cast<std::size_t>(child)]
               : p.children.front();
}

void PhysicsWorld::findContacts() {
    rawContacts_.clear();
    if (!bullet_->empty()) {
        bullet_->contacts(rawContacts_);
    }
    newContacts_.clear();
    for (const BulletScene::Contact& c : rawContacts_) {
        if (c.a == nullptr || c.b == nullptr || (c.a->body == nullptr && c.b->body == nullptr)) {
            continue;
        }
        Collider* ca = childCollider(*c.a, c.childA);
        Collider* cb = childCollider(*c.b, c.childB);
        if (ca == nullptr || cb == nullptr) {
            continue;
        }
        ContactPair pair;
        pair.key = pairKey(c.a->id, c.b->id);
        pair.point = c.point;
        if (c.a->id < c.b->id) {
            pair.a = ca;
            pair.b = cb;
            pair.normalOnB = c.normalOnB;
        } else {
            pair.a = cb;
            pair.b = ca;
            pair.normalOnB = -c.normalOnB;
        }
        newContacts_.push_back(std::move(pair));
    }
    std::sort(newContacts_.begin(), newContacts_.end(),
              [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
    newContacts_.erase(
        std::unique(newContacts_.begin(), newContacts_.end(),
                    [](const ContactPair& x, const ContactPair& y) { return x.key == y.key; }),
        newContacts_.end());
    // Exits: pairs of the last step that are gone; enters: the new ones.
    auto n = newContacts_.begin();
    for (const ContactPair& o : contacts_) {
        while (n != newContacts_.end() && n->key < o.key) {
            ++n;
        }
        if (n == newContacts_.end() || n->key != o.key) {
            contactEvents_.push_back({false, o.a, o.b, o.point, o.normalOnB});
        }
    }
    auto o = contacts_.begin();
    for (const ContactPair& c : newContacts_) {
        while (o != contacts_.end() && o->key < c.key) {
            ++o;
        }
        if (o == contacts_.end() || o->key != c.key) {
            contactEvents_.push_back({true, c.a, c.b, c.point, c.normalOnB});
        }
    }
    contacts_.swap(newContacts_);
}

// --- dispatch ------------------------------------------------------------------------

bool PhysicsWorld::live(const Collider* c) const {
    if (c == nullptr || c->slot_ < 0 || c->physics_ != this || !c->isActiveAndEnabled()) {
        return false;
    }
    for (const Transform* t = &c->transform(); t != nullptr; t = t->parent()) {
        if (t->object().destroyPending()) {
            return false;
        }
    }
    return true;
}

void PhysicsWorld::gatherReceivers(Collider& self) {
    receivers_.clear();
    const SceneObject& own = self.object();
    for (const auto& comp : own.components()) {
        if (auto* b = comp->asBehaviour()) {
            receivers_.push_back(b);
        }
    }
    Rigidbody* body = bodyOf(self);
    if (body != nullptr && &body->object() != &own) {
        for (const auto& comp : body->object().components()) {
            if (auto* b = comp->asBehaviour()) {
                receivers_.push_back(b);
            }
        }
    }
}

void PhysicsWorld::deliverSensor(Collider& self, Collider& other) {
    gatherReceivers(self);
    for (Behaviour* b : receivers_) {
        if (!live(&self) || !live(&other)) {
            return;
        }
        if (b->isActiveAndEnabled()) {
            b->onSensorEnter(other);
        }
    }
}

void PhysicsWorld::deliverContact(Collider& self, Collider& other, const ContactEvent& e,
                                  bool flip) {
    Collision collision;
    collision.collider = &other;
    collision.object = &other.object();
    collision.body = bodyOf(other);
    collision.point = e.point;
    // normalOnB points from b towards a.
    collision.normal = flip ? -e.normalOnB : e.normalOnB;
    Rigidbody* mine = bodyOf(self);
    collision.relativeVelocity =
        (mine != nullptr ? mine->velocity() : Vec3(0.0f)) -
        (collision.body != nullptr ? collision.body->velocity() : Vec3(0.0f));
    gatherReceivers(self);
    for (Behaviour* b : receivers_) {
        if (!live(&self) || !live(&other)) {
            return;
        }
        if (b->isActiveAndEnabled()) {
            if (e.enter) {
                b->onContactEnter(collision);
            } else {
                b->onContactExit(collision);
            }
        }
    }
}

void PhysicsWorld::dispatchEvents() {
    assert(!dispatching_ && "PhysicsWorld::dispatchEvents: called from inside an event handler");
    if (dispatching_) {
        return;
    }
    dispatching_ = true;
    // Handlers may change the world but never these lists (only a step fills them).
    for (std::size_t i = 0; i < sensorEvents_.size(); ++i) {
        Collider* a = sensorEvents_[i].a.get();
        Collider* b = sensorEvents_[i].b.get();
        if (!live(a) || !live(b)) {
            continue;
        }
        deliverSensor(*a, *b);
        if (live(a) && live(b)) {
            deliverSensor(*b, *a);
        }
    }
    sensorEvents_.clear();
    for (std::size_t i = 0; i < contactEvents_.size(); ++i) {
        const ContactEvent e = contactEvents_[i];
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!live(a) || !live(b)) {
            continue;
        }
        deliverContact(*a, *b, e, false);
        if (live(a) && live(b)) {
            deliverContact(*b, *a, e, true);
        }
    }
    contactEvents_.clear();
    dispatching_ = false;
}

// --- casts --------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                LayerMask mask) const {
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
        // A tight skip over colliders the mask leaves out (boats among ships).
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

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance,
                                                LayerMask mask) const {
    return raycast(ray.origin, ray.direction, maxDistance, mask);
}

std::optional<RaycastHit> PhysicsWorld::segmentCast(Vec3 from, Vec3 to, LayerMask mask) const {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    if (!(len > 0.0f)) {
        return std::nullopt;
    }
    return raycast(from, d / len, len, mask);
}

} // namespace platform
