// Resumable routines: C++20 coroutines started on a behaviour.
//
//   platform::Routine Blink(Lamp* self) {
//       while (true) { co_await platform::WaitSeconds{0.5}; ... }
//   }
//   startRoutine(Blink(this));
//
// A routine runs at once up to its first wait, then resumes in the routine
// stage of the frame loop. A wait of t seconds resumes in the first later
// frame at which at least t seconds have passed. Capture nothing by reference
// that may die before the routine: its owner stops it at destruction and at
// deactivation, but locals of the caller are gone after the first wait.
// A stopped routine's frame is destroyed at once (or, if it stopped itself,
// when it next suspends), while its behaviour still exists, so the routine's
// own locals may touch the behaviour in their destructors.
// Frames come from the pool of the world running when the routine is made
// (the last created one outside a frame), so that starting and finishing
// routines in a steady state allocates nothing; start a routine in that world.
#pragma once

#include "platform/core/Coroutine.h"
#include <cstddef>
#include <cstdint>
#include <exception>

namespace platform {

namespace detail {
// The bookkeeping of a started routine (an inside of World).
struct RoutineLink;
void* allocateRoutineFrame(std::size_t size);
void releaseRoutineFrame(void* frame, std::size_t size);
} // namespace detail

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame };

class Routine {
public:
    struct promise_type {
        detail::RoutineLink* state = nullptr;
        WaitKind waitKind = WaitKind::None;
        double waitFrom = 0.0;
        double waitSeconds = 0.0;
        long long waitFrame = 0;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size) { return detail::allocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) {
            detail::releaseRoutineFrame(frame, size);
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to whoever runs it.
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_ = nullptr;
};

// Identifies a started routine, to stop it. Zero is no routine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// Set by the awaitables; reads the clock of the world the routine runs in.
void beginWait(Routine::promise_type& p, WaitKind kind, double seconds);
} // namespace detail

// Waits for seconds of game time (scaled by the time scale).
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::beginWait(h.promise(), WaitKind::GameSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Waits for seconds of real time (not scaled).
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::beginWait(h.promise(), WaitKind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::beginWait(h.promise(), WaitKind::NextFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

} // namespace platform
