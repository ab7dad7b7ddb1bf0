// What the trigger grid's files share: its limits and the cell arithmetic.
#pragma once

#include "TriggerGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::grid {

// A box spanning more cells than this per step goes on a list tested against all.
constexpr long kMaxCellsPerBox = 64;
// Up to this many boxes every pair is tested, without the grid.
constexpr std::uint32_t kFewBoxes = 48;
// Above this many boxes a cell is sorted by filter before pairing.
constexpr std::uint32_t kCrowdedCell = 12;
// Boxes spanning at most this many layers of cells in height share one layer.
constexpr int kFlatLayers = 4;
// At least this many members of a filter group without a partner among the
// group's keys before they are searched for apart (against the others only).
constexpr std::uint32_t kFewLonely = 64;
// The others' table has cells this many times larger (what is not a small moving trigger is
// larger).
constexpr float kOthersCellScale = 2.0f;

// The dense path packs a box index and its three first-cell bits in one word.
constexpr std::uint32_t kIndexBits = 29;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;

inline bool wanted(std::uint8_t a, std::uint8_t b) {
    std::uint8_t r = static_cast<std::uint8_t>(a | b);
    return (r & TriggerGrid::kTrigger) != 0 && (r & TriggerGrid::kBody) != 0;
}
// floor without a library call (the default x86-64 target has no rounding instruction).
inline int cellOf(float v) {
    int i = static_cast<int>(v);
    return i - (v < static_cast<float>(i) ? 1 : 0);
}

// Cell coordinates must fit an int; far or broken boxes go on the large list.
inline bool inGrid(Vec3 v) {
    constexpr float kLimit = 1.0e9f;
    return std::fabs(v.x) < kLimit && std::fabs(v.y) < kLimit && std::fabs(v.z) < kLimit;
}

// The cells a box covers at `inv` cells per unit (in columns: height 0 only);
// false for a box too far off or too large for a table (it is tested against all).
// `shift` is the grid's origin in cells.
inline bool cellsOf(const Aabb& b, float inv, Vec3 shift, bool columns, TriggerGrid::Range& r) {
    const Vec3 lo = b.min * inv;
    const Vec3 hi = b.max * inv;
    if (!inGrid(lo) || !inGrid(hi)) {
        return false;
    }
    r = {cellOf(lo.x - shift.x), columns ? 0 : cellOf(lo.y - shift.y), cellOf(lo.z - shift.z),
         cellOf(hi.x - shift.x), columns ? 0 : cellOf(hi.y - shift.y), cellOf(hi.z - shift.z)};
    const long cells = static_cast<long>(r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) * (r.z1 - r.z0 + 1);
    return cells <= kMaxCellsPerBox && cells > 0;
}

inline void include(TriggerGrid::Range& ext, const TriggerGrid::Range& r) {
    ext.x0 = std::min(ext.x0, r.x0);
    ext.y0 = std::min(ext.y0, r.y0);
    ext.z0 = std::min(ext.z0, r.z0);
    ext.x1 = std::max(ext.x1, r.x1);
    ext.y1 = std::max(ext.y1, r.y1);
    ext.z1 = std::max(ext.z1, r.z1);
}

} // namespace platform::grid
