// An animation controller: a current state, named triggers that move it along
// authored transitions, a speed and a playback mode. Headless runs keep the
// state machine but show nothing. A transition whose trigger is set fires at
// once (outside playback mode) and consumes the trigger; a trigger no
// transition takes stays set until something consumes or resets it.
#pragma once

#include "platform/core/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Animator : public Component {
    PLATFORM_COMPONENT(Animator)
public:
    struct Transition {
        std::string trigger;
        // The state it leaves; empty = any state.
        std::string from;
        std::string to;
    };

    Animator() = default;
    // A copy has the source's states and transitions, no triggers and its entry state.
    Animator(const Animator& other);

    // Authored: the state at creation, and the transitions in priority order.
    std::string entryState = "Idle";
    std::vector<Transition> transitions;
    float speed = 1.0f;

    const std::string& currentState() const;
    // Jumps to a state.
    void play(std::string_view state);

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    // Answers whether the trigger was set, and clears it.
    bool consumeTrigger(std::string_view name);
    // How many times setTrigger(name) was called.
    int triggerCount(std::string_view name) const;
    // Game time of the last setTrigger (any name), or a large negative time if never.
    double lastTriggerTime() const { return lastTriggerTime_; }

    // Playback mode: the controller replays instead of evaluating transitions.
    void startPlayback() { playback_ = true; }
    void stopPlayback() { playback_ = false; }
    bool inPlayback() const { return playback_; }
    float playbackTime = 0.0f;

private:
    void evaluate();

    // A trigger by name: set or not, and how often it was set. Kept once made,
    // so that setting a trigger again (a model changing state) allocates nothing.
    struct Trigger {
        std::string name;
        int count = 0;
        bool set = false;
    };
    const Trigger* findTrigger(std::string_view name) const;
    Trigger* findTrigger(std::string_view name);

    std::string state_;
    bool stateSet_ = false;
    std::vector<Trigger> triggers_;
    bool playback_ = false;
    double lastTriggerTime_ = -1.0e9;
};

} // namespace platform
