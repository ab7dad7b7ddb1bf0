// The bookkeeping of one running routine (engine internal). It outlives the
// routine's frame: the frame points at it while it runs.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {

class World;

struct RoutineState {
    // None once the frame is destroyed.
    Routine::Handle handle;
    // Weak: reads as none once the behaviour is destroyed, so a routine never
    // reaches a behaviour that is gone.
    Ref<Behaviour> owner;
    World* world = nullptr;
    std::uint64_t id = 0;
    bool running = false;
    bool stopped = false;
};

} // namespace platform
