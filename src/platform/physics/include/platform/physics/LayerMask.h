// A set of layers 0-31 as a 32-bit mask: which colliders a query or a layer sees.
#pragma once

#include <cassert>
#include <cstdint>
#include <initializer_list>

namespace platform {

// Keeps one bit per layer, so membership is a shift and an and; a default-made mask has all 32
// bits set, and of({1, 3}) gives 2 | 8 = 10.
struct LayerMask {
    std::uint32_t bits = 0xFFFFFFFFu;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t value) : bits(value) {}

    static constexpr LayerMask all() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask none() { return LayerMask(0u); }
    static constexpr LayerMask of(std::initializer_list<int> layers) {
        std::uint32_t b = 0;
        for (int l : layers) {
            assert(l >= 0 && l < 32 && "LayerMask::of: layers are 0 to 31");
            b |= 1u << static_cast<unsigned>(l);
        }
        return LayerMask(b);
    }

    // A layer outside 0 to 31 is in no mask, not even all(); the range test comes first because
    // shifting by 32 or more is undefined.
    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < 32 && (bits & (1u << static_cast<unsigned>(layer))) != 0;
    }
    constexpr bool operator==(const LayerMask&) const = default;
};

} // namespace platform
