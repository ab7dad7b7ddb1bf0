// The side of a ship, boat or line. The value is also the index into every
// per-side authored list (models, effects, colours, pool items, line
// templates), which therefore hold one entry per side in this order.
#pragma once

#include <cstdint>

enum class ShipType : std::int32_t {
    Player = 0,
    Red = 1,
    Gray = 2,
};

// Number of sides, i.e. the length of every per-side list.
inline constexpr int kShipTypeCount = 3;

// The side as an index into a per-side list.
constexpr int sideIndex(ShipType type) {
    return static_cast<int>(type);
}

// "Player", "Red" or "Gray"; "Unknown" for a value outside the enumeration.
const char* shipTypeName(ShipType type);
