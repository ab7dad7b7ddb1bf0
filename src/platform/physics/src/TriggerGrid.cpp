// Uniform grid pair finding. Each box goes into every cell it covers; the members
// of a cell are paired, and a pair is kept only in the cell holding the lowest
// corner of the two boxes' intersection, so it is reported once.
//
// Where the boxes' cells fit a table a few times the number of boxes (a level
// laid out on one plane), cells are indexed directly and each cell's boxes are
// copied next to each other; boxes spread far apart fall back to hashed cells.
#include "TriggerGrid.h"
#include "TriggerGridCells.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>

namespace platform {

using namespace grid;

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
                            std::span<const PairFilter> filters, std::vector<Pair>& out) {
    const auto n = static_cast<std::uint32_t>(boxes.size());
    if (n < 2) {
        return;
    }
    assert(n <= kIndexMask && "TriggerGrid::findPairs: at most 2^29 boxes");
    assert(roles.size() == boxes.size() && filters.size() == boxes.size() &&
           "TriggerGrid::findPairs: one role and one filter per box");
    if (n <= kFewBoxes || !splitLonely(boxes, filters)) {
        pairAll(boxes, roles, filters, out);
        return;
    }
    // The rest as usual, among themselves, then the lonely against the others.
    subBoxes_.clear();
    subRoles_.clear();
    subFilters_.clear();
    for (std::uint32_t i : subset_) {
        subBoxes_.push_back(boxes[i]);
        subRoles_.push_back(roles[i]);
        subFilters_.push_back(filters[i]);
    }
    const std::size_t first = out.size();
    pairAll(subBoxes_, subRoles_, subFilters_, out);
    // The subset is in box order, so each pair keeps its lower index first.
    for (std::size_t k = first; k < out.size(); ++k) {
        out[k] = {subset_[out[k].first], subset_[out[k].second]};
    }
    pairLonely(boxes, roles, out);
}

void TriggerGrid::pairAll(std::span<const Aabb> boxes, std::span<const std::uint8_t> roles,
                          std::span<const PairFilter> filters, std::vector<Pair>& out) {
    const auto n = static_cast<std::uint32_t>(boxes.size());
    if (n < 2) {
        return;
    }
    if (n <= kFewBoxes) {
        // A handful of boxes (a level in play): testing every pair with a body is
        // cheaper than laying out and walking a table of cells. Two boxes without
        // a body never make a pair.
        for (std::uint32_t i = 0; i < n; ++i) {
            if ((roles[i] & kBody) == 0) {
                continue;
            }
            for (std::uint32_t j = 0; j < n; ++j) {
                const bool bodyToo = (roles[j] & kBody) != 0;
                if (j == i || (bodyToo && j < i)) {
                    continue;
                }
                if (PairFilter::wanted(filters[i], filters[j]) && wanted(roles[i], roles[j]) &&
                    boxes[i].overlaps(boxes[j])) {
                    out.emplace_back(std::min(i, j), std::max(i, j));
                }
            }
        }
        return;
    }
    const float inv = 1.0f / cell_;
    const Vec3 shift = origin_ * inv;
    inGrid_.clear();
    ranges_.clear();
    large_.clear();
    extent_ = {INT_MAX, INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MIN};
    for (std::uint32_t i = 0; i < n; ++i) {
        Range r{};
        if (!cellsOf(boxes[i], inv, shift, false, r)) {
            large_.push_back(i);
            continue;
        }
        inGrid_.push_back(i);
        ranges_.push_back(r);
        include(extent_, r);
    }
    flat_ = !inGrid_.empty() && extent_.y1 - extent_.y0 < kFlatLayers;
    if (flat_) {
        // Everything lies in a thin layer (a level laid out on one plane): one layer
        // of cells, so a box covers a few columns instead of stacks of cells. Boxes
        // at different heights in a column are told apart by the exact test.
        for (Range& r : ranges_) {
            r.y0 = 0;
            r.y1 = 0;
        }
        extent_.y0 = 0;
        extent_.y1 = 0;
    }
    if (!inGrid_.empty()) {
        const long long cells = (static_cast<long long>(extent_.x1) - extent_.x0 + 1) *
                                (static_cast<long long>(extent_.y1) - extent_.y0 + 1) *
                                (static_cast<long long>(extent_.z1) - extent_.z0 + 1);
        const long long limit = std::max(4LL * n, 4096LL);
        if (cells <= limit) {
            pairDense(boxes, roles, filters, out);
        } else {
            pairHashed(boxes, roles, filters, out);
        }
    }
    pairLarge(boxes, roles, filters, out);
}

void TriggerGrid::pairHashed(std::span<const Aabb> boxes, std::span<const std::uint8_t> roles,
                             std::span<const PairFilter> filters, std::vector<Pair>& out) {
    const auto n = static_cast<std::uint32_t>(boxes.size());
    const float inv = 1.0f / cell_;
    const Vec3 shift = origin_ * inv;
    std::uint32_t buckets = 1024;
    while (buckets < n * 4u) {
        buckets <<= 1;
    }
    bucketMask_ = buckets - 1;
    items_.clear();
    starts_.assign(buckets + 1, 0);
    for (std::size_t k = 0; k < ranges_.size(); ++k) {
        const Range& r = ranges_[k];
        const std::uint32_t i = inGrid_[k];
        const std::size_t first = items_.size();
        for (int x = r.x0; x <= r.x1; ++x) {
            for (int y = r.y0; y <= r.y1; ++y) {
                for (int z = r.z0; z <= r.z1; ++z) {
                    std::uint32_t bucket = bucketOf(x, y, z);
                    bool seen = false;
                    for (std::size_t m = first; m < items_.size(); ++m) {
                        seen = seen || items_[m].bucket == bucket;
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
    // Cells share buckets, so the pair's own lowest cell is hashed to compare.
    std::uint32_t begin = 0;
    for (std::uint32_t b = 0; b < buckets; ++b) {
        const std::uint32_t end = starts_[b];
        for (std::uint32_t p = begin; p + 1 < end; ++p) {
            const std::uint32_t i = sorted_[p];
            const Aabb& bi = boxes[i];
            for (std::uint32_t q = p + 1; q < end; ++q) {
                const std::uint32_t j = sorted_[q];
                if (!PairFilter::wanted(filters[i], filters[j]) || !wanted(roles[i], roles[j]) ||
                    !bi.overlaps(boxes[j])) {
                    continue;
                }
                const Aabb& bj = boxes[j];
                int cx = cellOf(std::max(bi.min.x, bj.min.x) * inv - shift.x);
                int cy = flat_ ? 0 : cellOf(std::max(bi.min.y, bj.min.y) * inv - shift.y);
                int cz = cellOf(std::max(bi.min.z, bj.min.z) * inv - shift.z);
                if (bucketOf(cx, cy, cz) != b) {
                    continue;
                }
                out.emplace_back(std::min(i, j), std::max(i, j));
            }
        }
        begin = end;
    }
}

void TriggerGrid::pairLarge(std::span<const Aabb> boxes, std::span<const std::uint8_t> roles,
                            std::span<const PairFilter> filters, std::vector<Pair>& out) const {
    // Large boxes against everything; each large pair once.
    const auto n = static_cast<std::uint32_t>(boxes.size());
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
            if (PairFilter::wanted(filters[i], filters[j]) && wanted(roles[i], roles[j]) &&
                boxes[i].overlaps(boxes[j])) {
                out.emplace_back(std::min(i, j), std::max(i, j));
            }
        }
    }
}

} // namespace platform
