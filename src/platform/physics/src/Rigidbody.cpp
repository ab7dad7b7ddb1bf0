// Rigid body state; the physics world applies it at each step.
#include "platform/physics/Rigidbody.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

#include <cassert>

namespace platform {

// Of this class's state, only mass, gravity use and the kinematic flag come from the other body;
// velocity, forces, pending moves and registration do not.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other), mass_(other.mass_), useGravity_(other.useGravity_),
      kinematic_(other.kinematic_) {}

void Rigidbody::setMass(float mass) {
    assert(mass > 0.0f && "Rigidbody::setMass: the mass must be positive");
    // With asserts compiled out, a zero, negative or NaN mass keeps the old one: setMass(-2) on a
    // mass of 5 leaves 5.
    mass_ = mass > 0.0f ? mass : mass_;
    changed();
}

void Rigidbody::setUseGravity(bool use) {
    if (useGravity_ != use) {
        useGravity_ = use;
        changed();
    }
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic_ != kinematic) {
        kinematic_ = kinematic;
        changed();
    }
}

Vec3 Rigidbody::position() const {
    return transform().position();
}

Quat Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::moveRotation(Quat rotation) {
    // Only stored here; the next step turns the transform and clears the flag, so the last call
    // before it wins.
    moveRotation_ = glm::normalize(rotation);
    hasMoveRotation_ = true;
}

void Rigidbody::setVelocity(Vec3 velocity) {
    velocity_ = velocity;
    velocitySet_ = true;
    queueForces();
}

void Rigidbody::setAngularVelocity(Vec3 velocity) {
    angularVelocity_ = velocity;
    angularVelocitySet_ = true;
    queueForces();
}

void Rigidbody::addForce(Vec3 force) {
    // Forces add up until a step zeroes them, whereas a set velocity replaces the one before.
    force_ += force;
    queueForces();
}

void Rigidbody::addTorque(Vec3 torque) {
    torque_ += torque;
    queueForces();
}

void Rigidbody::onEnable() {
    world().system<PhysicsWorld>().addBody(*this);
}

void Rigidbody::onDisable() {
    if (physics_ != nullptr) {
        physics_->removeBody(*this);
    }
}

void Rigidbody::queueForces() {
    // A body already marked forcesQueued_ is not queued again until step clears the mark.
    if (slot_ >= 0 && physics_ != nullptr && !forcesQueued_) {
        physics_->queueForces(*this);
    }
}

void Rigidbody::changed() {
    if (slot_ >= 0 && physics_ != nullptr) {
        physics_->bodyChanged(*this);
    }
}

} // namespace platform
