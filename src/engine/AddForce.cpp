// The push and the spin.
#include "engine/AddForce.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace engine {

void AddForce::onCreate() {
    _body = object().getComponent<platform::Rigidbody>();
}

// Looks the reference up on each call and logs an error naming the operation when it is empty.
// Callers must test the answer for null and give up.
platform::Rigidbody* AddForce::body(const char* operation) const {
    platform::Rigidbody* b = _body.get();
    if (b == nullptr) {
        platform::Log::error("AddForce.{} on \"{}\": the object has no Rigidbody", operation,
                             object().name());
    }
    return b;
}

void AddForce::OnAddForce() {
    platform::Rigidbody* b = body("OnAddForce");
    if (b == nullptr) {
        return;
    }
    if (_randomForce) {
        auto& random = platform::Random::shared();
        // The draws are separate statements to fix their order as x, y, z; as constructor
        // arguments they could be evaluated in any order, and the same random sequence could give
        // another push.
        const float x = random.range(_minRange.x, _maxRange.x);
        const float y = random.range(_minRange.y, _maxRange.y);
        const float z = random.range(_minRange.z, _maxRange.z);
        b->addForce(platform::Vec3(x * _forceAmount, y * _forceAmount, z * _forceAmount));
    } else {
        b->addForce(_forceAmount * _hitVelocity);
    }
}

void AddForce::OnAddTorque() {
    platform::Rigidbody* b = body("OnAddTorque");
    if (b == nullptr) {
        return;
    }
    if (_byRandomTorque) {
        auto& random = platform::Random::shared();
        // The whole-number draw leaves out its upper end, unlike a reading of -1 to 1 might
        // suggest. With _torqueValue 4, x is -4 or 0, while y and z lie between 2 and 4.
        const int a = random.range(-1, 1);
        const float bb = random.range(0.5f, 1.0f);
        const float c = random.range(0.5f, 1.0f);
        b->addTorque(platform::Vec3(_torqueValue * static_cast<float>(a), _torqueValue * bb,
                                    _torqueValue * c));
    } else {
        b->addTorque(_torqueValue * _forceTorque);
    }
}

} // namespace engine
