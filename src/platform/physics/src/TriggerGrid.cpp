// Uniform grid pair finding. Each box goes into every cell it covers; the members
// of a cell are paired, and a pair is kept only in the cell holding the lowest
// corner of the two boxes' intersection, so it is reported once.
//
// Where the boxes' cells fit a table a few times the number of boxes (a battle
// on its water plane), cells are indexed directly and each cell's boxes are
// copied next to each other; boxes spread far apart fall back to hashed cells.
#include "TriggerGrid.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>

namespace platform {

namespace {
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
// The others' table has cells this many times larger (ships and lines are larger than boats).
constexpr float kOthersCellScale = 2.0f;

// The dense path packs a box index and its three first-cell bits in one word.
constexpr std::uint32_t kIndexBits = 29;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;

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

namespace {

// The cells a box covers at `inv` cells per unit (in columns: height 0 only);
// false for a box too far off or too large for a table (it is tested against all).
bool cellsOf(const Aabb& b, float inv, bool columns, TriggerGrid::Range& r) {
    const Vec3 lo = b.min * inv;
    const Vec3 hi = b.max * inv;
    if (!inGrid(lo) || !inGrid(hi)) {
        return false;
    }
    r = {cellOf(lo.x + 0.5f), columns ? 0 : cellOf(lo.y + 0.5f), cellOf(lo.z + 0.5f),
         cellOf(hi.x + 0.5f), columns ? 0 : cellOf(hi.y + 0.5f), cellOf(hi.z + 0.5f)};
    const long cells = static_cast<long>(r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) * (r.z1 - r.z0 + 1);
    return cells <= kMaxCellsPerBox && cells > 0;
}

void include(TriggerGrid::Range& ext, const TriggerGrid::Range& r) {
    ext.x0 = std::min(ext.x0, r.x0);
    ext.y0 = std::min(ext.y0, r.y0);
    ext.z0 = std::min(ext.z0, r.z0);
    ext.x1 = std::max(ext.x1, r.x1);
    ext.y1 = std::max(ext.y1, r.y1);
    ext.z1 = std::max(ext.z1, r.z1);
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

bool TriggerGrid::splitLonely(std::span<const Aabb> boxes, std::span<const PairFilter> filters) {
    // Only with one filter group: members of different groups always meet.
    std::uint32_t group = 0;
    std::uint32_t members = 0;
    for (const PairFilter& f : filters) {
        if (f.group == 0) {
            continue;
        }
        if (group != 0 && f.group != group) {
            return false;
        }
        group = f.group;
        ++members;
    }
    if (members < kFewLonely) {
        return false;
    }
    // The keys the group's members hold, in an open-addressed set.
    std::uint32_t capacity = 64;
    while (capacity < 2 * members) {
        capacity <<= 1;
    }
    const std::uint32_t mask = capacity - 1;
    keys_.resize(capacity);
    keyUsed_.assign(capacity, 0);
    auto slotOf = [&](std::uint32_t key) {
        std::uint32_t h = key * 0x9e3779b1u;
        h ^= h >> 15;
        std::uint32_t slot = h & mask;
        while (keyUsed_[slot] != 0 && keys_[slot] != key) {
            slot = (slot + 1) & mask;
        }
        return slot;
    };
    // Boats of one route were mostly registered one after another: a key like
    // the last one is not looked up again.
    bool any = false;
    std::uint32_t last = 0;
    for (const PairFilter& f : filters) {
        if (f.group != 0 && !(any && f.key == last)) {
            const std::uint32_t slot = slotOf(f.key);
            keys_[slot] = f.key;
            keyUsed_[slot] = 1;
            any = true;
            last = f.key;
        }
    }
    subset_.clear();
    lonely_.clear();
    others_.clear();
    const auto n = static_cast<std::uint32_t>(filters.size());
    bool known = false;
    std::uint32_t lastPartner = 0;
    bool lastHeld = false;
    for (std::uint32_t i = 0; i < n; ++i) {
        const PairFilter& f = filters[i];
        if (f.group == 0) {
            subset_.push_back(i);
            others_.push_back(i);
            continue;
        }
        if (!known || f.partner != lastPartner) {
            lastPartner = f.partner;
            lastHeld = keyUsed_[slotOf(f.partner)] != 0;
            known = true;
        }
        (lastHeld ? subset_ : lonely_).push_back(i);
    }
    return lonely_.size() >= kFewLonely && buildOthers(boxes);
}

bool TriggerGrid::buildOthers(std::span<const Aabb> boxes) {
    const float inv = 1.0f / (cell_ * kOthersCellScale);
    othersLarge_.clear();
    othersGridded_.clear();
    othersRanges_.clear();
    Range ext{INT_MAX, 0, INT_MAX, INT_MIN, 0, INT_MIN};
    for (std::uint32_t i : others_) {
        // Columns over the water: heights are left to the exact test.
        Range r{};
        if (!cellsOf(boxes[i], inv, true, r)) {
            othersLarge_.push_back(i);
            continue;
        }
        othersGridded_.push_back(i);
        othersRanges_.push_back(r);
        include(ext, r);
    }
    othersExtent_ = ext;
    othersStarts_.clear();
    othersItems_.clear();
    if (othersGridded_.empty()) {
        return true;
    }
    const long long cells = (static_cast<long long>(ext.x1) - ext.x0 + 1) *
                            (static_cast<long long>(ext.z1) - ext.z0 + 1);
    if (cells > std::max(4LL * static_cast<long long>(boxes.size()), 4096LL)) {
        // Spread too far for a small table: everything goes through the usual search.
        return false;
    }
    const auto nx = static_cast<std::uint32_t>(ext.x1 - ext.x0 + 1);
    auto cellIndex = [&](int x, int z) {
        return static_cast<std::uint32_t>(x - ext.x0) + nx * static_cast<std::uint32_t>(z - ext.z0);
    };
    othersStarts_.assign(static_cast<std::size_t>(cells) + 1, 0);
    for (const Range& r : othersRanges_) {
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int x = r.x0; x <= r.x1; ++x) {
                ++othersStarts_[cellIndex(x, z) + 1];
            }
        }
    }
    for (std::size_t c = 0; c + 1 < othersStarts_.size(); ++c) {
        othersStarts_[c + 1] += othersStarts_[c];
    }
    othersItems_.resize(othersStarts_.back());
    // Filled through a copy of the starts, which stay the cells' beginnings.
    othersFill_ = othersStarts_;
    for (std::uint32_t k = 0; k < othersRanges_.size(); ++k) {
        const Range& r = othersRanges_[k];
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int x = r.x0; x <= r.x1; ++x) {
                othersItems_[othersFill_[cellIndex(x, z)]++] = k;
            }
        }
    }
    return true;
}

void TriggerGrid::pairLonely(std::span<const Aabb> boxes, std::span<const std::uint8_t> roles,
                             std::vector<Pair>& out) const {
    const float inv = 1.0f / (cell_ * kOthersCellScale);
    const Range ext = othersExtent_;
    const bool gridded = !othersGridded_.empty();
    const auto nx = static_cast<std::uint32_t>(gridded ? ext.x1 - ext.x0 + 1 : 0);
    auto consider = [&](std::uint32_t b, std::uint32_t o) {
        if (wanted(roles[b], roles[o]) && boxes[b].overlaps(boxes[o])) {
            out.emplace_back(std::min(b, o), std::max(b, o));
        }
    };
    for (std::uint32_t b : lonely_) {
        for (std::uint32_t o : othersLarge_) {
            consider(b, o);
        }
        if (!gridded) {
            continue;
        }
        const Aabb& box = boxes[b];
        const Vec3 lo = box.min * inv;
        const Vec3 hi = box.max * inv;
        if (!inGrid(lo) || !inGrid(hi)) {
            // Far off or broken: against every gridded other.
            for (std::uint32_t o : othersGridded_) {
                consider(b, o);
            }
            continue;
        }
        const int x0 = std::max(cellOf(lo.x + 0.5f), ext.x0);
        const int z0 = std::max(cellOf(lo.z + 0.5f), ext.z0);
        const int x1 = std::min(cellOf(hi.x + 0.5f), ext.x1);
        const int z1 = std::min(cellOf(hi.z + 0.5f), ext.z1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const std::uint32_t c = static_cast<std::uint32_t>(x - ext.x0) +
                                        nx * static_cast<std::uint32_t>(z - ext.z0);
                for (std::uint32_t p = othersStarts_[c]; p < othersStarts_[c + 1]; ++p) {
                    const std::uint32_t k = othersItems_[p];
                    const Range& r = othersRanges_[k];
                    // Reported in the first cell the two share only.
                    if (x == std::max(x0, r.x0) && z == std::max(z0, r.z0)) {
                        consider(b, othersGridded_[k]);
                    }
                }
            }
        }
    }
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
    inGrid_.clear();
    ranges_.clear();
    large_.clear();
    extent_ = {INT_MAX, INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MIN};
    for (std::uint32_t i = 0; i < n; ++i) {
        Range r{};
        if (!cellsOf(boxes[i], inv, false, r)) {
            large_.push_back(i);
            continue;
        }
        inGrid_.push_back(i);
        ranges_.push_back(r);
        include(extent_, r);
    }
    flat_ = !inGrid_.empty() && extent_.y1 - extent_.y0 < kFlatLayers;
    if (flat_) {
        // Everything lies in a thin layer (a battle on its water plane): one layer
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

void TriggerGrid::pairDense(std::span<const Aabb> boxes, std::span<const std::uint8_t> roles,
                            std::span<const PairFilter> filters, std::vector<Pair>& out) {
    const auto nx = static_cast<std::uint32_t>(extent_.x1 - extent_.x0 + 1);
    const auto ny = static_cast<std::uint32_t>(extent_.y1 - extent_.y0 + 1);
    const auto nz = static_cast<std::uint32_t>(extent_.z1 - extent_.z0 + 1);
    const std::uint32_t cells = nx * ny * nz;
    auto cellIndex = [&](int x, int y, int z) {
        return static_cast<std::uint32_t>(x - extent_.x0) +
               nx * (static_cast<std::uint32_t>(y - extent_.y0) +
                     ny * static_cast<std::uint32_t>(z - extent_.z0));
    };
    starts_.assign(cells + 1, 0);
    for (const Range& r : ranges_) {
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int y = r.y0; y <= r.y1; ++y) {
                for (int x = r.x0; x <= r.x1; ++x) {
                    ++starts_[cellIndex(x, y, z) + 1];
                }
            }
        }
    }
    for (std::uint32_t c = 0; c < cells; ++c) {
        starts_[c + 1] += starts_[c];
    }
    // Indices are scattered first (small writes), then the boxes gathered in cell
    // order: scattering whole boxes costs a cache miss per write.
    sorted_.resize(starts_[cells]);
    for (std::size_t k = 0; k < ranges_.size(); ++k) {
        const Range& r = ranges_[k];
        const std::uint32_t i = inGrid_[k];
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int y = r.y0; y <= r.y1; ++y) {
                for (int x = r.x0; x <= r.x1; ++x) {
                    const std::uint32_t first =
                        (x == r.x0 ? 1u : 0u) | (y == r.y0 ? 2u : 0u) | (z == r.z0 ? 4u : 0u);
                    sorted_[starts_[cellIndex(x, y, z)]++] = i | (first << kIndexBits);
                }
            }
        }
    }
    // starts_[c] now holds the end of cell c; cell c begins where cell c - 1 ends.
    // Only cells holding two or more boxes are gathered and paired: about a third
    // of the cells in a battle hold a single boat.
    slots_.resize(sorted_.size());
    std::uint32_t begin = 0;
    for (std::uint32_t c = 0; c < cells; ++c) {
        const std::uint32_t end = starts_[c];
        if (end - begin < 2) {
            begin = end;
            continue;
        }
        for (std::uint32_t p = begin; p < end; ++p) {
            const std::uint32_t i = sorted_[p] & kIndexMask;
            // Field by field: a braced temporary went through the stack and
            // stalled on reading it back.
            Slot& slot = slots_[p];
            slot.box = boxes[i];
            slot.filter = filters[i];
            slot.index = i;
            slot.role = roles[i];
            slot.first = static_cast<std::uint8_t>(sorted_[p] >> kIndexBits);
        }
        pairCell(begin, end, out);
        begin = end;
    }
}

void TriggerGrid::pairCell(std::uint32_t begin, std::uint32_t end, std::vector<Pair>& out) {
    Slot* s = slots_.data();
    // Both boxes cover the cell, so it holds the lowest corner of their
    // intersection exactly when, along every axis, it is the first cell of one of them.
    auto consider = [&out](const Slot& a, const Slot& b) {
        if ((a.first | b.first) == 7 && wanted(a.role, b.role) && a.box.overlaps(b.box)) {
            out.emplace_back(std::min(a.index, b.index), std::max(a.index, b.index));
        }
    };
    if (end - begin <= kCrowdedCell) {
        for (std::uint32_t p = begin; p + 1 < end; ++p) {
            for (std::uint32_t q = p + 1; q < end; ++q) {
                if (PairFilter::wanted(s[p].filter, s[q].filter)) {
                    consider(s[p], s[q]);
                }
            }
        }
        return;
    }
    // A crowded cell (boats queued along their lanes): sorted by filter group and
    // key, a member of a group looks up only the members whose key is its partner.
    std::sort(s + begin, s + end, [](const Slot& x, const Slot& y) {
        return x.filter.group != y.filter.group ? x.filter.group < y.filter.group
                                                : x.filter.key < y.filter.key;
    });
    for (std::uint32_t run = begin; run < end;) {
        const std::uint32_t group = s[run].filter.group;
        std::uint32_t runEnd = run + 1;
        while (runEnd < end && s[runEnd].filter.group == group) {
            ++runEnd;
        }
        // Members of different groups always meet.
        for (std::uint32_t p = run; p < runEnd; ++p) {
            for (std::uint32_t q = runEnd; q < end; ++q) {
                consider(s[p], s[q]);
            }
        }
        for (std::uint32_t p = run; p < runEnd; ++p) {
            const Slot& a = s[p];
            if (group == 0) {
                for (std::uint32_t q = p + 1; q < runEnd; ++q) {
                    consider(a, s[q]);
                }
                continue;
            }
            // Each wanted pair is found from both members; it is taken from the first.
            const Slot* q = std::lower_bound(
                s + run, s + runEnd, a.filter.partner,
                [](const Slot& x, std::uint32_t key) { return x.filter.key < key; });
            for (; q != s + runEnd && q->filter.key == a.filter.partner; ++q) {
                if (q > s + p && q->filter.partner == a.filter.key) {
                    consider(a, *q);
                }
            }
        }
        run = runEnd;
    }
}

void TriggerGrid::pairHashed(std::span<const Aabb> boxes, std::span<const std::uint8_t> roles,
                             std::span<const PairFilter> filters, std::vector<Pair>& out) {
    const auto n = static_cast<std::uint32_t>(boxes.size());
    const float inv = 1.0f / cell_;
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
                int cx = cellOf(std::max(bi.min.x, bj.min.x) * inv + 0.5f);
                int cy = flat_ ? 0 : cellOf(std::max(bi.min.y, bj.min.y) * inv + 0.5f);
                int cz = cellOf(std::max(bi.min.z, bj.min.z) * inv + 0.5f);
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
