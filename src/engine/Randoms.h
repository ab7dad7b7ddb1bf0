// Random helpers on the shared random source: a weighted choice over entries
// sharing the range 0..100, and a draw without reusing a position. A behaviour
// class only so that authored content can carry it; an instance has no state.
#pragma once

#include "engine/DataRandom.h"
#include "platform/core/Behaviour.h"

#include <cstdint>
#include <vector>

namespace engine {

class Randoms : public platform::Behaviour {
    PLATFORM_COMPONENT(Randoms)
public:
    // Draws r in [0, 100) and answers the value of the first entry whose share
    // [s, s + percent) holds it (s: the shares of the entries before it). When no
    // entry holds r, logs "Ranges is not correct..." at error level and answers -1.
    static std::int32_t CustomRandom(const std::vector<DataRandom>& dataRandoms);

    // numbersNeeds entries of values, no position used twice; values is not changed.
    // Asked for more than values holds, it logs an error and answers every value
    // (shuffled); a negative count logs an error and answers none.
    static std::vector<std::int32_t> GetRandomsNotRepeated(const std::vector<std::int32_t>& values,
                                                           std::int32_t numbersNeeds);
};

} // namespace engine
