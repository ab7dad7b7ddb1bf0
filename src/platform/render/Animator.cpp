// Animation controller state: triggers, transitions and playback mode.
#include "platform/render/Animator.h"

#include "platform/core/World.h"

namespace platform {

Animator::Animator(const Animator& other)
    : Component(other), entryState(other.entryState), transitions(other.transitions),
      speed(other.speed), playbackTime(other.playbackTime) {}

// Until the first play() this follows entryState live, so an entry state assigned after
// construction still counts; after that, entryState has no effect here.
const std::string& Animator::currentState() const {
    return stateSet_ ? state_ : entryState;
}

void Animator::play(std::string_view state) {
    state_ = state;
    stateSet_ = true;
}

void Animator::setTrigger(std::string_view name) {
    if (World* w = World::tryCurrent()) {
        lastTriggerTime_ = w->time().time();
    }
    // Counted apart from the set trigger, so consuming or resetting leaves the count alone: two
    // calls before any transition takes the trigger count 2 but leave one trigger set.
    auto count = counts_.find(name);
    if (count == counts_.end()) {
        counts_.emplace(std::string(name), 1);
    } else {
        ++count->second;
    }
    if (triggers_.find(name) == triggers_.end()) {
        triggers_.emplace(name);
    }
    evaluate();
}

void Animator::resetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) {
        triggers_.erase(it);
    }
}

bool Animator::isTriggerSet(std::string_view name) const {
    return triggers_.find(name) != triggers_.end();
}

bool Animator::consumeTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end()) {
        return false;
    }
    triggers_.erase(it);
    return true;
}

int Animator::triggerCount(std::string_view name) const {
    auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
}

void Animator::evaluate() {
    // Triggers raised during playback stay set, and stopPlayback() does not evaluate them; they
    // wait for the next setTrigger().
    if (playback_) {
        return;
    }
    for (const Transition& t : transitions) {
        // The state is tested first because consumeTrigger() erases: the other way round, a
        // transition leaving some other state would use up the trigger without firing.
        if ((t.from.empty() || t.from == currentState()) && consumeTrigger(t.trigger)) {
            play(t.to);
            return;
        }
    }
}

} // namespace platform
