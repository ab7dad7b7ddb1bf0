// Pushes and spins the physics body of its object on demand: a fixed or a
// random push, a fixed or a random spin, each applied once in the plain force
// mode (over one physics step, divided by the mass).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

class AddForce : public platform::Behaviour {
    PLATFORM_COMPONENT(AddForce)
public:
    // Adds _forceAmount x _hitVelocity, or _forceAmount x a random vector drawn
    // axis by axis (x, y, z) in [_minRange, _maxRange].
    void OnAddForce();
    // Adds _torqueValue x _forceTorque, or _torqueValue x (a, b, c) with a drawn
    // from {-1, 0} and b, c in [0.5, 1].
    void OnAddTorque();

    // --- authored ---
    bool _randomForce = false;
    platform::Vec3 _minRange{0.0f};
    platform::Vec3 _maxRange{0.0f};
    float _forceAmount = 0.0f;
    platform::Vec3 _hitVelocity{0.0f};
    bool _byRandomTorque = false;
    float _torqueValue = 0.0f;
    platform::Vec3 _forceTorque{0.0f};

    // Every component of the object exists: takes the body of the object.
    void onCreate() override;

private:
    // Answers the body, or logs that the object has none.
    platform::Rigidbody* body(const char* operation) const;

    platform::Ref<platform::Rigidbody> _body;
};

} // namespace engine
