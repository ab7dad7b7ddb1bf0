// Animation controller state: triggers, transitions and playback mode.
#include "platform/render/Animator.h"

#include "platform/core/World.h"

#include <utility>

namespace platform {

// Runs a small state machine: setTrigger() records a named trigger and calls evaluate(), which
// spends a set trigger on the first transition that fits and moves on through play(). A trigger
// that fits none stays set for a later evaluate(), unless resetTrigger() or consumeTrigger()
// clears it. A copy takes the settings but not the source's triggers or current state.
Animator::Animator(const Animator& other)
    : Component(other), entryState(other.entryState), transitions(other.transitions),
      speed(other.speed), playbackTime(other.playbackTime) {
    // Room for the transitions' triggers now, so that the first one set in play allocates nothing.
    triggers_.reserve(transitions.size());
}

// The flag, not an empty state_, decides, so entryState can still change until the first play().
const std::string& Animator::currentState() const {
    return stateSet_ ? state_ : entryState;
}

void Animator::play(std::string_view state) {
    state_ = state;
    stateSet_ = true;
}

const Animator::Trigger* Animator::findTrigger(std::string_view name) const {
    for (const Trigger& t : triggers_) {
        if (t.name == name) {
            return &t;
        }
    }
    return nullptr;
}

Animator::Trigger* Animator::findTrigger(std::string_view name) {
    return const_cast<Trigger*>(std::as_const(*this).findTrigger(name));
}

void Animator::setTrigger(std::string_view name) {
    lastTriggerTime_ = world().time().time();
    Trigger* t = findTrigger(name);
    if (t == nullptr) {
        t = &triggers_.emplace_back(Trigger{std::string(name)});
    }
    // Counts every call, even when the trigger was already set; consuming or resetting leaves the
    // count alone.
    ++t->count;
    t->set = true;
    evaluate();
}

void Animator::resetTrigger(std::string_view name) {
    if (Trigger* t = findTrigger(name)) {
        t->set = false;
    }
}

bool Animator::isTriggerSet(std::string_view name) const {
    const Trigger* t = findTrigger(name);
    return t != nullptr && t->set;
}

bool Animator::consumeTrigger(std::string_view name) {
    Trigger* t = findTrigger(name);
    if (t == nullptr || !t->set) {
        return false;
    }
    t->set = false;
    return true;
}

int Animator::triggerCount(std::string_view name) const {
    const Trigger* t = findTrigger(name);
    return t == nullptr ? 0 : t->count;
}

void Animator::evaluate() {
    if (playback_) {
        return;
    }
    for (const Transition& t : transitions) {
        // The state is tested first because consumeTrigger() clears the trigger: swapped, a
        // transition from another state would eat it.
        if ((t.from.empty() || t.from == currentState()) && consumeTrigger(t.trigger)) {
            play(t.to);
            // One step per call: with A to B and B to C both on "go", one "go" in A stops at B.
            return;
        }
    }
}

} // namespace platform
