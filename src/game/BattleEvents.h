// The queue of this frame's battle events: the battle raises, the feedback
// reads them late in the frame and clears them. A fixed array, so raising
// never allocates; beyond its capacity events are dropped (counted), which
// only loses a sound or a spark.
#pragma once

#include "game/BattleEvent.h"

#include <array>
#include <cstddef>
#include <cstdint>

class BattleEvents {
public:
    static constexpr std::size_t kCapacity = 512;

    static void raise(const BattleEvent& event);
    static std::size_t size() { return count_; }
    static const BattleEvent& at(std::size_t i) { return queue_[i]; }
    static void clear() { count_ = 0; }
    // Raised since the process started, per kind (for tests and logs).
    static std::uint64_t raised(BattleEventKind kind) {
        return raised_[static_cast<std::size_t>(kind)];
    }
    static std::uint64_t dropped() { return dropped_; }

private:
    static inline std::array<BattleEvent, kCapacity> queue_{};
    static inline std::size_t count_ = 0;
    static inline std::array<std::uint64_t, static_cast<std::size_t>(BattleEventKind::Count)>
        raised_{};
    static inline std::uint64_t dropped_ = 0;
};
