// A rigid body: makes its object and the colliders on it and below it (those
// without a body of their own) move as one. Kinematic bodies are moved by
// movePosition / moveRotation, applied at the next physics step; dynamic ones
// fall, collide and take forces and torques.
#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"

namespace platform {

class PhysicsWorld;

// Final: lookups of it compare a type id only.
class Rigidbody final : public Behaviour {
    PLATFORM_COMPONENT(Rigidbody)
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);

    float mass() const { return mass_; }
    void setMass(float mass);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    // The pose the physics world holds (the object's pose after the last step
    // or teleport); a move requested this step is not in it yet.
    Vec3 position() const;
    Quat rotation() const;
    // Applied at the start of the next physics step (the last request wins).
    void movePosition(Vec3 position) {
        movePosition_ = position;
        hasMovePosition_ = true;
    }
    void moveRotation(Quat rotation);

    // World units per second; for a kinematic body, its motion over the last step.
    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 velocity);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(Vec3 velocity);

    // Plain force mode: over the next step the velocity changes by force x step / mass.
    // Ignored on kinematic bodies.
    void addForce(Vec3 force);
    // The same for a torque: the angular velocity changes by inverse inertia x torque x step.
    void addTorque(Vec3 torque);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    void changed();
    // A force or velocity is waiting for the next step.
    void queueForces();

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool kinematic_ = false;

    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    bool velocitySet_ = false;
    bool angularVelocitySet_ = false;
    // The step whose move was already applied while its colliders were read; kept
    // beside the move so that the step touches one line of the body.
    std::uint32_t movedInStep_ = 0;
    Vec3 movePosition_{0.0f};
    Quat moveRotation_{kIdentity};
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    Vec3 force_{0.0f};
    Vec3 torque_{0.0f};

    // Physics world bookkeeping.
    int slot_ = -1;
    int solidColliders_ = 0;
    int ownedColliders_ = 0;
    bool dirty_ = false;
    bool forcesQueued_ = false;
    PhysicsWorld* physics_ = nullptr;
    Vec3 writtenPosition_{0.0f};
    Quat writtenRotation_{kIdentity};
    Vec3 stepStart_{0.0f};
};

} // namespace platform
