// Keeps its object at the offset it had from a target at its first frame, on
// the chosen world axes, in physics steps: jumping there, or easing there by a
// spherical interpolation of the two positions taken from the world origin.
#pragma once

#include "engine/TraceAxis.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Types.h"

namespace engine {

class TraceTarget : public platform::Behaviour {
    PLATFORM_COMPONENT(TraceTarget)
public:
    platform::Vec3 initDeltaPosition() const { return _initDeltaPosition; }

    // --- authored ---
    bool _isTrace = false;
    platform::Ref<platform::SceneObject> _target;
    TraceAxis _traceOn;
    bool _isSlerp = false;
    // Easing rate per second of physics time.
    float _movingSpeed = 10.0f;

    // Before the first frame: takes the offset from the target.
    void onBegin() override;
    // Every fixed step while _isTrace.
    void onPhysicsStep() override;

private:
    platform::Vec3 _initDeltaPosition{0.0f};
};

} // namespace engine
