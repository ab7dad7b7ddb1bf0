// Runs an action at a moment an author chooses: at creation, before the first
// frame, a delay (game time) after it, or only when called. The base action is
// empty; ExecuteEvent and MakeDestroy give it content.
#pragma once

#include "platform/core/Behaviour.h"

#include <cstdint>

namespace engine::execution {

class Execution : public platform::Behaviour {
    PLATFORM_COMPONENT(Execution)
public:
    enum class ExcuteOn : std::int32_t {
        AtCreation = 0,    // once, in onCreate
        AtFirstFrame = 1,  // once, in onBegin
        WaitAndExcute = 2, // once, _timeWaiting game-time seconds after onBegin
        OnCall = 3,        // only when OnExecuting is called
    };

    Execution() = default;
    ~Execution() override = default;

    // The action. Any code or authored event may call it at any time, whatever
    // _excuteOn says.
    virtual void OnExecuting() {}

    // --- authored ---
    ExcuteOn _excuteOn = ExcuteOn::AtFirstFrame;
    // Seconds of game time for WaitAndExcute.
    float _timeWaiting = 1.0f;

    // Every component of the object exists and is authored.
    void onCreate() override;
    // Before the first frame of this behaviour.
    void onBegin() override;

protected:
    // Waits _timeWaiting game-time seconds, then runs the action once.
    platform::Routine WaitAndExcute();
};

} // namespace engine::execution
