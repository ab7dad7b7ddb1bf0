// Memory of one world's routines: coroutine frames by size class and the
// routines' bookkeeping, kept for reuse, so that starting and finishing
// routines in a steady state allocates nothing. One world's, on its thread.
#pragma once

#include "RoutineState.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class RoutinePool {
public:
    RoutinePool() = default;
    ~RoutinePool();
    RoutinePool(const RoutinePool&) = delete;
    RoutinePool& operator=(const RoutinePool&) = delete;

    // A block of at least size bytes, aligned for any type.
    void* allocate(std::size_t size);
    void release(void* block, std::size_t size);

    RoutineState& newState();
    void releaseState(RoutineState& state);

private:
    // Blocks are kept in classes of this many bytes; larger ones are not kept.
    static constexpr std::size_t kClassBytes = 64;
    static constexpr std::size_t kClasses = 64;
    struct Free {
        Free* next;
    };
    Free* free_[kClasses] = {};
    std::vector<std::unique_ptr<RoutineState>> states_;
    std::vector<RoutineState*> freeStates_;
};

} // namespace platform
