// Routine control on a behaviour.
#include "platform/core/Behaviour.h"

#include "platform/core/World.h"

namespace platform {

// Forwards routine control and hook order to the behaviour's world, passing the behaviour itself
// as owner.
RoutineHandle Behaviour::startRoutine(Routine routine) {
    return world().startRoutine(*this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineHandle handle) {
    world().stopRoutine(*this, handle);
}

void Behaviour::stopAllRoutines() {
    world().stopAllRoutines(*this);
}

void Behaviour::setExecutionOrder(int order) {
    // Without an object there is no world to reach, so the order is just stored.
    if (object_ == nullptr) {
        executionOrder_ = order;
        return;
    }
    world().setExecutionOrder(*this, order);
}

} // namespace platform
