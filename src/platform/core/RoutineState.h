// The bookkeeping of one running routine (engine internal).
#pragma once

#include "platform/core/Routine.h"

namespace platform {

class Behaviour;
class World;

struct RoutineState {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    World* world = nullptr;
    std::uint64_t id = 0;
    bool running = false;
    bool stopped = false;
};

} // namespace platform
