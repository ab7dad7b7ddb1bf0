// The progress record kept in the progress file: which level to play, the level
// number shown to the player, and whether the fixed level list is used up.
#pragma once

#include <cstdint>

struct Data {
    std::int32_t idLevel = 0;
    std::int32_t playerLevel = 1;
    bool randomLevels = false;

    void Reset() { *this = Data{}; }

    bool operator==(const Data&) const = default;
};
