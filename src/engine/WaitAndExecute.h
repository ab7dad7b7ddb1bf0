// Invokes an authored event list a set time of game time after its first
// frame, then removes itself (its object and the object's other behaviours stay).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"

namespace engine {

class WaitAndExecute : public platform::Behaviour {
    PLATFORM_COMPONENT(WaitAndExecute)
public:
    WaitAndExecute() = default;
    WaitAndExecute(bool inStart, float time, platform::EventList action)
        : _inStart(inStart), _time(time), _action(std::move(action)) {}

    // --- authored ---
    // Start the timer at the first frame; when false nothing ever happens.
    bool _inStart = true;
    // Game-time seconds before the action.
    float _time = 1.0f;
    platform::EventList _action;

    // Before the first frame: starts the timer when _inStart.
    void onBegin() override;

private:
    platform::Routine WaitAndAction();
};

} // namespace engine
