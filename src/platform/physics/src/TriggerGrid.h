// A uniform grid that finds the pairs of boxes that overlap, rebuilt every step.
// Measured against Bullet's dynamic tree for thousands of small moving triggers,
// a flat grid rebuilt from scratch is several times cheaper (see README.md).
#pragma once

#include "Aabb.h"
#include "platform/physics/PairFilter.h"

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
    // A corner of the cells: a plane most boxes are centred on is best half a
    // cell above it, so that they sit in one layer of cells instead of two.
    Vec3 origin() const { return origin_; }
    void setOrigin(Vec3 origin) { origin_ = origin; }

    // Appends every pair (i < j) of overlapping boxes whose roles together hold
    // kTrigger and kBody and whose filters want each other. Each pair comes once.
    void findPairs(std::span<const Aabb> boxes, std::span<const std::uint8_t> roles,
                   std::span<const PairFilter> filters, std::vector<Pair>& out);

    // The cells a box covers, inclusive.
    struct Range {
        int x0, y0, z0, x1, y1, z1;
    };

private:
    // A box copied into one of its cells, so that pairing reads memory in order.
    // `first` has bit k set when this cell is the box's lowest along axis k.
    struct Slot {
        Aabb box;
        PairFilter filter;
        std::uint32_t index;
        std::uint8_t role;
        std::uint8_t first;
    };
    struct Item {
        std::uint32_t bucket;
        std::uint32_t index;
    };

    // Every pair among the boxes, by the grid.
    void pairAll(std::span<const Aabb> boxes, std::span<const std::uint8_t> roles,
                 std::span<const PairFilter> filters, std::vector<Pair>& out);
    // With one filter group, finds its members whose partner key no member holds
    // (the lonely: they can meet only boxes outside the group) and lays the
    // others (group 0) out in their own table. False: search all boxes together.
    bool splitLonely(std::span<const Aabb> boxes, std::span<const PairFilter> filters);
    bool buildOthers(std::span<const Aabb> boxes);
    // The lonely against the others.
    void pairLonely(std::span<const Aabb> boxes, std::span<const std::uint8_t> roles,
                    std::vector<Pair>& out) const;
    void pairDense(std::span<const Aabb> boxes, std::span<const std::uint8_t> roles,
                   std::span<const PairFilter> filters, std::vector<Pair>& out);
    void pairHashed(std::span<const Aabb> boxes, std::span<const std::uint8_t> roles,
                    std::span<const PairFilter> filters, std::vector<Pair>& out);
    void pairLarge(std::span<const Aabb> boxes, std::span<const std::uint8_t> roles,
                   std::span<const PairFilter> filters, std::vector<Pair>& out) const;
    // Pairs the slots of one cell of the dense table.
    void pairCell(std::uint32_t begin, std::uint32_t end, std::vector<Pair>& out);
    std::uint32_t bucketOf(int x, int y, int z) const;

    float cell_ = 2.0f;
    Vec3 origin_{0.0f};
    // Boxes in the grid (not on the large list) and the cells they span, in box order.
    std::vector<std::uint32_t> inGrid_;
    std::vector<Range> ranges_;
    Range extent_{};
    // All boxes share one layer of cells (their heights span few cells).
    bool flat_ = false;
    // Dense: cell counts, then starts; slots grouped by cell.
    std::vector<std::uint32_t> starts_;
    std::vector<Slot> slots_;
    // Hashed, for boxes spread too far for a dense table.
    std::uint32_t bucketMask_ = 0;
    std::vector<Item> items_;
    std::vector<std::uint32_t> sorted_;
    std::vector<std::uint32_t> large_;
    // The split search: the group's keys (open addressing), the boxes searched
    // together (subset_, with copies of their data), the lonely and the others;
    // the others' table of columns (cell starts, items as indices into
    // othersGridded_ and othersRanges_), those too large for it.
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint8_t> keyUsed_;
    std::vector<std::uint32_t> subset_;
    std::vector<Aabb> subBoxes_;
    std::vector<std::uint8_t> subRoles_;
    std::vector<PairFilter> subFilters_;
    std::vector<std::uint32_t> lonely_;
    std::vector<std::uint32_t> others_;
    std::vector<std::uint32_t> othersGridded_;
    std::vector<Range> othersRanges_;
    std::vector<std::uint32_t> othersLarge_;
    Range othersExtent_{};
    std::vector<std::uint32_t> othersStarts_;
    std::vector<std::uint32_t> othersFill_;
    std::vector<std::uint32_t> othersItems_;
};

} // namespace platform
