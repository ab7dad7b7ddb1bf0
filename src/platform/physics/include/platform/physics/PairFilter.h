// Which trigger pairs a collider wants, beyond the layer matrix. Colliders of
// one nonzero group meet only when each one's key is the other's partner key;
// colliders of different groups, or of group 0 (the default), meet as the
// layer matrix says. So many small triggers that should meet only a few of
// their neighbours (small moving triggers on opposite routes) are never paired with the rest.
// Plain data, so the pair search tests it before anything else.
#pragma once

#include <cstdint>

namespace platform {

struct PairFilter {
    std::uint32_t group = 0;
    std::uint32_t key = 0;
    std::uint32_t partner = 0;

    friend bool operator==(const PairFilter&, const PairFilter&) = default;

    // Whether two colliders with these filters may make a pair.
    static bool wanted(const PairFilter& a, const PairFilter& b) {
        return a.group != b.group || a.group == 0 || (a.key == b.partner && b.key == a.partner);
    }
};

} // namespace platform
