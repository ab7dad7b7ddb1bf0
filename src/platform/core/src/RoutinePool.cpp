// Size-class free lists of routine frames and recycled bookkeeping.
#include "RoutinePool.h"

#include <new>

namespace platform {

namespace {
// Rounds up: with 64-byte classes, 1 to 64 bytes give class 1 and 65 bytes give class 2.
std::size_t classOf(std::size_t size, std::size_t classBytes) {
    return (size + classBytes - 1) / classBytes;
}
} // namespace

RoutinePool::~RoutinePool() {
    for (std::size_t c = 0; c < kClasses; ++c) {
        while (Free* f = free_[c]) {
            free_[c] = f->next;
            ::operator delete(f);
        }
    }
}

void* RoutinePool::allocate(std::size_t size) {
    const std::size_t c = classOf(size, kClassBytes);
    // Kept classes end at 63, which is 4032 bytes. release must get the size given here, or it
    // would file the block under another class.
    if (c >= kClasses) {
        return ::operator new(size);
    }
    if (Free* f = free_[c]) {
        free_[c] = f->next;
        return f;
    }
    // The whole class size is allocated, so the block can serve a later request of the same class.
    return ::operator new(c * kClassBytes);
}

void RoutinePool::release(void* block, std::size_t size) {
    const std::size_t c = classOf(size, kClassBytes);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* f = static_cast<Free*>(block);
    f->next = free_[c];
    free_[c] = f;
}

RoutineState& RoutinePool::newState() {
    if (freeStates_.empty()) {
        states_.push_back(std::make_unique<RoutineState>());
        // Reserving room for each state here means releaseState can push without allocating.
        freeStates_.reserve(states_.capacity());
        return *states_.back();
    }
    RoutineState* s = freeStates_.back();
    freeStates_.pop_back();
    *s = RoutineState{};
    return *s;
}

void RoutinePool::releaseState(RoutineState& state) {
    state.owner.reset();
    freeStates_.push_back(&state);
}

} // namespace platform
