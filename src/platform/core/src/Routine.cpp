// Routine ownership and the waits' clocks.
#include "platform/core/Routine.h"

#include "RoutineState.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The old frame is destroyed before the new one is taken, and o is emptied, so that only
        // one Routine destroys a frame.
        if (handle_) {
            handle_.destroy();
        }
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

void Routine::promise_type::unhandled_exception() {
    // Rethrowing recovers the exception's type for the log. Returning normally then takes the
    // coroutine to its final suspend point instead of throwing into its resumer.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error("routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::error("routine stopped by an unknown exception");
    }
    if (state != nullptr) {
        // Its resume sees it done and unlinks it.
        static_cast<RoutineState*>(state)->stopped = true;
    }
}

namespace detail {
void beginWait(Routine::promise_type& p, WaitKind kind, double seconds) {
    p.waitKind = kind;
    p.waitSeconds = seconds;
    World* w = p.state != nullptr ? static_cast<RoutineState*>(p.state)->world : World::tryCurrent();
    if (w == nullptr) {
        return;
    }
    p.waitFrame = w->frameIndex();
    // Real-time waits start from the unscaled clock, so the time scale does not stretch them; the
    // other kinds start from scaled time.
    p.waitFrom = kind == WaitKind::RealSeconds ? w->time().unscaledTime() : w->time().time();
}
} // namespace detail

} // namespace platform
