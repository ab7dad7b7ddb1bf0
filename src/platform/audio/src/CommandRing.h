// A single-producer, single-consumer ring of mixer commands: the game thread
// pushes, the audio thread (or the capture, on the game thread) pops. No lock,
// no allocation; a full ring drops the command.
#pragma once

#include "platform/audio/Sound.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace platform {

struct AudioCommand {
    enum class Kind { Play, Loop, Stop, StopAll };
    Kind kind = Kind::Play;
    const Sound* sound = nullptr;
    float gain = 1.0f;
    float pan = 0.0f;
};

class CommandRing {
public:
    static constexpr std::size_t kCapacity = 256;

    bool push(const AudioCommand& c) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        const std::size_t next = (head + 1) % kCapacity;
        if (next == tail_.load(std::memory_order_acquire)) {
            return false;
        }
        slots_[head] = c;
        head_.store(next, std::memory_order_release);
        return true;
    }

    bool pop(AudioCommand& out) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) {
            return false;
        }
        out = slots_[tail];
        tail_.store((tail + 1) % kCapacity, std::memory_order_release);
        return true;
    }

private:
    std::array<AudioCommand, kCapacity> slots_{};
    std::atomic<std::size_t> head_{0};
    std::atomic<std::size_t> tail_{0};
};

} // namespace platform
