// Uniform grid pair finding: boxes are counted into hashed cells, each bucket's
// members are paired, and a pair is kept only in the cell holding the lowest
// corner of the two boxes' intersection, so it is reported once.
#include "platform/physics/TriggerGrid.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// A box spanning more cells than this per step goes on a list tested against all.
constexpr long kMaxCellsPerBox = 64;

inline bool wanted(std::uint8_t a, std::uint8_t b) {
    std::uint8_t r = static_cast<std::uint8_t>(a | b);
    return (r & TriggerGrid::kTrigger) != 0 && (r & TriggerGrid::kBody) != 0;
}
// Cells are offset by half a cell, so that objects centred on the water plane
// (y = 0) sit in one layer of cells instead of straddling two.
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
} // namespace

std::uint32_t TriggerGrid::bucketOf(int x, int y, int z) const {
    // A full mix: plain xor-of-products hashes alias neighbouring cells into few buckets.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u +
                      static_cast<std::uint32_t>(y) * 0xd8163841u +
                      static_cast<std::uint32_t>(z) * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h & bucketMask_;
}

void TriggerGrid::findPairs(std::span<const Aabb> boxes, std::span<const std::uint8_t> roles,
                            std::vector<Pair>& out) {
    const auto n = static_cast<std::uint32_t>(boxes.size());
    if (n < 2) {
        return;
    }
    std::uint32_t buckets = 1024;
    while (buckets < n * 4u) {
        buckets <<= 1;
    }
    bucketMask_ = buckets - 1;
    const float inv = 1.0f / cell_;
    items_.clear();
    large_.clear();
    starts_.assign(buckets + 1, 0);

    for (std::uint32_t i = 0; i < n; ++i) {
        const Aabb& b = boxes[i];
        if (!inGrid(b.min * inv) || !inGrid(b.max * inv)) {
            large_.push_back(i);
            continue;
        }
        int x0 = cellOf(b.min.x * inv + 0.5f);
        int y0 = cellOf(b.min.y * inv + 0.5f);
        int z0 = cellOf(b.min.z * inv + 0.5f);
        int x1 = cellOf(b.max.x * inv + 0.5f);
        int y1 = cellOf(b.max.y * inv + 0.5f);
        int z1 = cellOf(b.max.z * inv + 0.5f);
        long cells = static_cast<long>(x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1);
        if (cells > kMaxCellsPerBox || cells <= 0) {
            large_.push_back(i);
            continue;
        }
        const std::size_t first = items_.size();
        for (int x = x0; x <= x1; ++x) {
            for (int y = y0; y <= y1; ++y) {
                for (int z = z0; z <= z1; ++z) {
                    std::uint32_t bucket = bucketOf(x, y, z);
                    bool seen = false;
                    for (std::size_t k = first; k < items_.size(); ++k) {
                        seen = seen || items_[k].bucket == bucket;
                    }
                    if (!seen) {
                        items_.push_back({bucket, i});
                        ++starts_[bucket + 1];
                    }
                }
            }
        }
    }
    for (std::uint32_t b = 0; b < buckets; ++b) {
        starts_[b + 1] += starts_[b];
    }
    sorted_.resize(items_.size());
    for (const Item& it : items_) {
        sorted_[starts_[it.bucket]++] = it.index;
    }
    // starts_[b] now holds the end of bucket b; bucket b begins at starts_[b - 1].
    std::uint32_t begin = 0;
    for (std::uint32_t b = 0; b < buckets; ++b) {
        const std::uint32_t end = starts_[b];
        for (std::uint32_t p = begin; p + 1 < end; ++p) {
            const std::uint32_t i = sorted_[p];
            const Aabb& bi = boxes[i];
            for (std::uint32_t q = p + 1; q < end; ++q) {
                const std::uint32_t j = sorted_[q];
                if (!wanted(roles[i], roles[j]) || !bi.overlaps(boxes[j])) {
                    continue;
                }
                const Aabb& bj = boxes[j];
                int cx = cellOf(std::max(bi.min.x, bj.min.x) * inv + 0.5f);
                int cy = cellOf(std::max(bi.min.y, bj.min.y) * inv + 0.5f);
                int cz = cellOf(std::max(bi.min.z, bj.min.z) * inv + 0.5f);
                if (bucketOf(cx, cy, cz) != b) {
                    continue;
                }
                out.emplace_back(std::min(i, j), std::max(i, j));
            }
        }
        begin = end;
    }
    // Large boxes against everything; each large pair once.
    for (std::size_t a = 0; a < large_.size(); ++a) {
        const std::uint32_t i = large_[a];
        for (std::uint32_t j = 0; j < n; ++j) {
            if (j == i) {
                continue;
            }
            bool jLarge = std::binary_search(large_.begin(), large_.end(), j);
            if (jLarge && j < i) {
                continue;
            }
            if (wanted(roles[i], roles[j]) && boxes[i].overlaps(boxes[j])) {
                out.emplace_back(std::min(i, j), std::max(i, j));
            }
        }
    }
}

} // namespace platform
