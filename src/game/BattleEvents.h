// The queue of this frame's battle events: the battle raises, the feedback
// reads them late in the frame and clears them. A fixed array, so raising
// never allocates; beyond its capacity events are dropped (counted), which
// only loses a sound or a spark. Each world has its own queue.
#pragma once

#include "game/BattleEvent.h"
#include "platform/core/PerWorld.h"

#include <array>
#include <cstddef>
#include <cstdint>

class BattleEvents {
public:
    static constexpr std::size_t kCapacity = 512;

    static void raise(const BattleEvent& event);
    static std::size_t size() { return queue_->count; }
    static const BattleEvent& at(std::size_t i) { return queue_->events[i]; }
    static void clear() { queue_->count = 0; }
    // Raised since the world began, per kind (for tests and logs).
    static std::uint64_t raised(BattleEventKind kind) {
        return queue_->raised[static_cast<std::size_t>(kind)];
    }
    static std::uint64_t dropped() { return queue_->dropped; }

private:
    struct Queue {
        std::array<BattleEvent, kCapacity> events{};
        std::size_t count = 0;
        std::array<std::uint64_t, static_cast<std::size_t>(BattleEventKind::Count)> raised{};
        std::uint64_t dropped = 0;
    };
    static inline platform::PerWorld<Queue> queue_;
};
