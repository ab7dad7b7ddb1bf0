// Turns its object steadily in physics steps: about an axis of its own frame
// (Local), or by adding to its world Euler angles (Global).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"

#include <cstdint>

namespace engine {

class RotateObject : public platform::Behaviour {
    PLATFORM_COMPONENT(RotateObject)
public:
    enum class TransformType : std::int32_t { Global = 0, Local = 1 };

    bool allowRotate() const { return _allowRotate; }
    void setAllowRotate(bool allow) { _allowRotate = allow; }

    // --- authored ---
    bool _allowRotate = false;
    TransformType _transformType = TransformType::Global;
    // Degrees per second of physics time.
    float _speed = 10.0f;
    platform::Vec3 _axis{0.0f, 1.0f, 0.0f};

    // Every fixed step while _allowRotate.
    void onPhysicsStep() override;
};

} // namespace engine
