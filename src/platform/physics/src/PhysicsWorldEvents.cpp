// The physics world's dispatch of the sensor and contact events collected in a step.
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

// --- dispatch ------------------------------------------------------------------------

bool PhysicsWorld::Impl::live(const Collider* c) const {
    // Null is tested before any member is read, and comparing physics_ with owner turns away a
    // collider registered with another world.
    if (c == nullptr || c->slot_ < 0 || c->physics_ != &owner || !c->isActiveAndEnabled()) {
        return false;
    }
    // A pending destroy anywhere up the parent chain counts, so a child goes silent along with its
    // doomed ancestor.
    for (const Transform* t = &c->transform(); t != nullptr; t = t->parent()) {
        if (t->object().destroyPending()) {
            return false;
        }
    }
    return true;
}

// Refills the shared receivers_ list: behaviours on the collider's own object come first, then
// those on its body's object. The next call overwrites it.
void PhysicsWorld::Impl::gatherReceivers(Collider& self) {
    receivers_.clear();
    const SceneObject& own = self.object();
    for (const auto& comp : own.components()) {
        if (auto* b = comp->asBehaviour()) {
            receivers_.push_back(b);
        }
    }
    Rigidbody* body = bodyOf(self);
    // A body on the collider's own object would otherwise list its behaviours twice, and each
    // would hear the event twice.
    if (body != nullptr && &body->object() != &own) {
        for (const auto& comp : body->object().components()) {
            if (auto* b = comp->asBehaviour()) {
                receivers_.push_back(b);
            }
        }
    }
}

void PhysicsWorld::Impl::deliverSensor(Collider& self, Collider& other) {
    gatherReceivers(self);
    for (Behaviour* b : receivers_) {
        // Tested again for each receiver, because the handler before it may have disabled or
        // destroyed either collider.
        if (!live(&self) || !live(&other)) {
            return;
        }
        if (b->isActiveAndEnabled()) {
            b->onSensorEnter(other);
        }
    }
}

void PhysicsWorld::Impl::deliverContact(Collider& self, Collider& other, const ContactEvent& e,
                                        bool flip) {
    Collision collision;
    collision.collider = &other;
    collision.object = &other.object();
    collision.body = bodyOf(other);
    collision.point = e.point;
    // normalOnB points from b towards a.
    collision.normal = flip ? -e.normalOnB : e.normalOnB;
    Rigidbody* mine = bodyOf(self);
    // A side without a body counts as still: a body at (3, 0, 0) hitting a static collider sees
    // (3, 0, 0), and the static side sees (-3, 0, 0).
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

void PhysicsWorld::Impl::dispatchEvents() {
    assert(!dispatching_ && "PhysicsWorld::dispatchEvents: called from inside an event handler");
    // Where asserts are compiled out, this return still stops a nested call, which would refill
    // receivers_ and clear the event lists while the outer loops walk them.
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
        // Handlers on the first side may have ended either collider, so both are tested before the
        // second side hears.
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

} // namespace platform
