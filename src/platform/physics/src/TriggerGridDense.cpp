// The trigger grid's dense table: cells indexed directly, each cell's boxes
// copied next to each other, crowded cells sorted by filter before pairing.
#include "TriggerGrid.h"
#include "TriggerGridCells.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>

namespace platform {

using namespace grid;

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
    // of the cells in a busy scene hold a single small trigger.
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
    // A crowded cell (small moving triggers queued along their lanes): sorted by filter group and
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

} // namespace platform
