// The trigger grid's split search: with one filter group, the members whose
// partner key no member holds meet only the boxes outside the group, looked up
// in a table of those others alone.
#include "TriggerGrid.h"
#include "TriggerGridCells.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>

namespace platform {

using namespace grid;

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
    // Small moving triggers of one route were mostly registered one after another: a key like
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
    const Vec3 shift = origin_ * inv;
    othersLarge_.clear();
    othersGridded_.clear();
    othersRanges_.clear();
    Range ext{INT_MAX, 0, INT_MAX, INT_MIN, 0, INT_MIN};
    for (std::uint32_t i : others_) {
        // Columns over the plane: heights are left to the exact test.
        Range r{};
        if (!cellsOf(boxes[i], inv, shift, true, r)) {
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
    const Vec3 shift = origin_ * inv;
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
        const int x0 = std::max(cellOf(lo.x - shift.x), ext.x0);
        const int z0 = std::max(cellOf(lo.z - shift.z), ext.z0);
        const int x1 = std::min(cellOf(hi.x - shift.x), ext.x1);
        const int z1 = std::min(cellOf(hi.z - shift.z), ext.z1);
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

} // namespace platform
