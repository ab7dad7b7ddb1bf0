// Destroys its own scene object (with its children) a set time of game time
// after its first frame.
#pragma once

#include "platform/core/Behaviour.h"

namespace engine {

class WaitAndDestory : public platform::Behaviour {
    PLATFORM_COMPONENT(WaitAndDestory)
public:
    // --- authored ---
    // Game-time seconds from the first frame to the destruction.
    float _timeWaiting = 1.0f;

protected:
    // Before the first frame: starts the timer.
    void onBegin() override;
    // Destroys this behaviour's scene object.
    virtual void OnDestory();
    platform::Routine DestroyHandle();
};

} // namespace engine
