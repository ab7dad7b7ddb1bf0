// The bookkeeping of one started routine (an inside of World). It outlives
// the routine's frame: the frame points at it while it runs. Linked into its
// owner's list, so that stopping a behaviour's routines costs what it owns.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>

namespace platform {

class World;

namespace detail {
// The link of a routine in its owner's list (Behaviour keeps the first).
struct RoutineLink {
    RoutineLink* previous = nullptr;
    RoutineLink* next = nullptr;
};
} // namespace detail

struct RoutineState : detail::RoutineLink {
    // None once the frame is destroyed.
    Routine::Handle handle;
    // Weak: reads as none once the behaviour is destroyed, so a routine never
    // reaches a behaviour that is gone.
    Ref<Behaviour> owner;
    // The owner whose list holds it, while it is linked (none once the owner is gone).
    Behaviour* holder = nullptr;
    World* world = nullptr;
    std::uint64_t id = 0;
    bool running = false;
    bool stopped = false;
    // In its owner's list (until it stops).
    bool linked = false;
};

} // namespace platform
