// The physics world's Bullet side: bodies and static solids built and placed, poses read back,
// contacts.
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

// Keeps Bullet's proxies in line with the scene and brings its results back. syncBullet first
// rebuilds what is marked dirty, then places the proxies from their transforms and hands over
// queued velocities and forces; readBack copies dynamic poses and velocities to the bodies, and
// findContacts turns touching pairs into enter and exit events. The written pose on each body
// links the two directions: it lets syncBullet tell a transform moved from outside from one that
// readBack wrote.
bool samePose(Vec3 a, Quat qa, Vec3 b, Quat qb) {
    return a == b && qa == qb;
}

} // namespace

// --- Bullet -------------------------------------------------------------------------

BulletProxy*& PhysicsWorld::Impl::proxyOf(const Rigidbody& body) {
    return bodyProxies_[static_cast<std::size_t>(body.slot_)];
}

// Takes the pointer by reference and nulls it, so the owner's slot never keeps a destroyed proxy
// and a repeated call does nothing.
void PhysicsWorld::Impl::destroyProxy(BulletProxy*& proxy) {
    if (proxy != nullptr) {
        bullet_->destroy(proxy);
        proxy = nullptr;
    }
}

void PhysicsWorld::Impl::rebuildBody(Rigidbody& b) {
    b.dirty_ = false;
    destroyProxy(proxyOf(b));
    // A kinematic body with no solid colliders has nothing to put in Bullet. A dynamic one gets a
    // proxy even without colliders, since it still has to be integrated.
    if (b.slot_ < 0 || (b.kinematic_ && b.solidColliders_ <= 0)) {
        return;
    }
    BulletProxy proto;
    proto.id = nextId_++;
    proto.body = &b;
    // Children and shapes are filled in the same order. That shared index is what syncBullet
    // relies on to update child shapes and childCollider to map a contact back to its collider.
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
    // The group is the single bit of the body's layer, 8 for layer 3, and the mask holds the
    // layers it meets. Children on other layers take the body's.
    setup.group = static_cast<int>(1u << static_cast<unsigned>(layer));
    setup.mask = static_cast<int>(layerMasks_[static_cast<unsigned>(layer)]);
    proxyOf(b) =
        bullet_->create(std::move(proto), t.position(), t.rotation(), shapeScratch_, setup);
    // The new proxy stands exactly at the transform, so this sync must not take the pose for a
    // teleport.
    b.writtenPosition_ = t.position();
    b.writtenRotation_ = t.rotation();
    if (setup.dynamic) {
        // A new proxy knows nothing of the old one's motion; handing over the stored velocities
        // keeps a moving body moving through a rebuild.
        bullet_->setVelocities(*proxyOf(b), b.velocity_, b.angularVelocity_);
    }
}

void PhysicsWorld::Impl::rebuildStatic(Entry& e) {
    e.proxyDirty = false;
    destroyProxy(e.proxy);
    // The collider may have gained a body or become a trigger since it was queued. Its old proxy
    // is gone by now and no new one is made.
    if (e.body != nullptr || e.trigger) {
        return;
    }
    BulletProxy proto;
    proto.id = nextId_++;
    proto.staticCollider = e.collider;
    proto.children.push_back(e.collider);
    const Transform& t = e.collider->transform();
    shapeScratch_.assign(1, e.collider->worldShape());
    // The layer is read afresh from the object, so the filter bits below match its present layer.
    e.layer = e.collider->object().layer();
    BulletScene::BodySetup setup;
    setup.group = static_cast<int>(1u << static_cast<unsigned>(e.layer));
    setup.mask = static_cast<int>(layerMasks_[static_cast<unsigned>(e.layer)]);
    e.proxy = bullet_->create(std::move(proto), t.position(), t.rotation(), shapeScratch_, setup);
}

void PhysicsWorld::Impl::syncBullet() {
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
        // The list is taken out whole and cleared, so entries queued from here on belong to a
        // fresh list.
        auto statics = std::move(dirtyStatics_);
        dirtyStatics_.clear();
        for (auto& ref : statics) {
            Collider* c = ref.get();
            // A queued collider may have been destroyed or unregistered meanwhile. The slot is
            // looked up now because removals may have moved it.
            if (c != nullptr && c->slot_ >= 0 && c->physics_ == &owner) {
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
        // Rebuilds wait until the loop is over: they destroy proxies and reuse shapeScratch_,
        // which this loop is working with.
        if (!bullet_->updateChildren(*p, pos, rot, shapeScratch_)) {
            if (p->body != nullptr) {
                rebuildBodies_.push_back(p->body);
            } else {
                staticRebuilds.push_back(p->staticCollider);
            }
            continue;
        }
        Rigidbody* b = p->body;
        // Static and kinematic proxies simply follow their transform on every sync.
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
        // Velocities and forces only make sense on a dynamic proxy; other queued bodies are passed
        // over.
        if (proxyOf(*b) == nullptr || !proxyOf(*b)->dynamic) {
            continue;
        }
        // Either flag sends both velocities, the untouched one with its stored value. This
        // precedes the force, so the force acts on the new velocity.
        if (b->velocitySet_ || b->angularVelocitySet_) {
            bullet_->setVelocities(*proxyOf(*b), b->velocity_, b->angularVelocity_);
        }
        if (b->force_ != Vec3(0.0f) || b->torque_ != Vec3(0.0f)) {
            bullet_->applyForce(*proxyOf(*b), b->force_, b->torque_);
        }
    }
}

void PhysicsWorld::Impl::readBack() {
    for (Rigidbody* b : bodies_) {
        BulletProxy* p = proxyOf(*b);
        if (p == nullptr || !p->dynamic) {
            continue;
        }
        Vec3 pos;
        Quat rot;
        bullet_->pose(*p, pos, rot);
        b->transform().setPositionAndRotation(pos, rot);
        // Read back from the transform instead of copied from pos: conversion through a parent may
        // round, and the exact comparison in syncBullet would then see a teleport.
        b->writtenPosition_ = b->transform().position();
        b->writtenRotation_ = b->transform().rotation();
        bullet_->velocities(*p, b->velocity_, b->angularVelocity_);
    }
}

// Maps Bullet's child index to a collider. A static proxy has just one; for a body an index out of
// range, such as -1, falls back to the first child, and a body without children gives null.
Collider* PhysicsWorld::Impl::childCollider(const BulletProxy& p, int child) const {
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

void PhysicsWorld::Impl::findContacts() {
    rawContacts_.clear();
    if (!bullet_->empty()) {
        bullet_->contacts(rawContacts_);
    }
    newContacts_.clear();
    for (const BulletScene::Contact& c : rawContacts_) {
        // Pairs without a body on either side are static against static and raise no events.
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
        // The lower id always becomes a, so a pair keeps its sides from step to step however
        // Bullet orders it. If a has id 9, b id 4 and the normal is (0,1,0), the sides swap and
        // the normal becomes (0,-1,0), still pointing from b towards a.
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
    // Sorting by key brings duplicates together for unique and lets both passes below walk the old
    // and new lists side by side.
    std::sort(newContacts_.begin(), newContacts_.end(),
              [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
    newContacts_.erase(
        std::unique(newContacts_.begin(), newContacts_.end(),
                    [](const ContactPair& x, const ContactPair& y) { return x.key == y.key; }),
        newContacts_.end());
    // Exits: pairs of the last step that are gone; enters: the new ones.
    auto n = newContacts_.begin();
    // With old keys 2, 5, 7 and new keys 5, 8, this pass reports exits for 2 and 7, and the next
    // one an enter for 8. Key 5 raises nothing. An exit carries the point and normal of the
    // previous step.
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
    // The new list becomes the reference for the next step, and the old buffer is kept for reuse.
    contacts_.swap(newContacts_);
}

} // namespace platform
