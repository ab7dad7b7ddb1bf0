// One entry of a weighted random choice: the value answered when the entry is
// drawn and its share of the range 0..100. Read-only once made.
#pragma once

#include <cstdint>

namespace engine {

class DataRandom {
public:
    DataRandom(std::int32_t value, float percent) : value(value), percent(percent) {}

    const std::int32_t value;
    const float percent;
};

} // namespace engine
