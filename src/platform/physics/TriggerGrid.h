// A uniform grid that finds the pairs of boxes that overlap, rebuilt every step.
// Measured against Bullet's dynamic tree for thousands of small moving triggers,
// a flat grid rebuilt from scratch is several times cheaper (see README.md).
#pragma once

#include "platform/physics/Aabb.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace platform {

class TriggerGrid {
public:
    // Role bits of a box: a pair counts when, between them, the two boxes have both bits.
    static constexpr std::uint8_t kTrigger = 1;
    static constexpr std::uint8_t kBody = 2;

    using Pair = std::pair<std::uint32_t, std::uint32_t>;

    float cellSize() const { return cell_; }
    void setCellSize(float size) { cell_ = size > 0.0f ? size : cell_; }

    // Appends every pair (i < j) of overlapping boxes whose roles together hold
    // kTrigger and kBody. Each pair comes once.
    void findPairs(std::span<const Aabb> boxes, std::span<const std::uint8_t> roles,
                   std::vector<Pair>& out);

private:
    struct Item {
        std::uint32_t bucket;
        std::uint32_t index;
    };

    std::uint32_t bucketOf(int x, int y, int z) const;

    float cell_ = 2.0f;
    std::uint32_t bucketMask_ = 0;
    std::vector<Item> items_;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> sorted_;
    std::vector<std::uint32_t> large_;
};

} // namespace platform
