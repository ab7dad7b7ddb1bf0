// Where a product of a store stands for the player.
#pragma once

#include <cstdint>

namespace store {

enum class ProductState : std::int32_t {
    // The product now chosen (after a reset: the first one).
    Selected = 0,
    // Owned, available to choose (after ProductData::BuyProduct).
    Select = 1,
    // Must be bought (after a reset, every product priced 0 or more).
    Buy = 2,
    // Only ever authored: no operation sets it.
    Free = 3,
};

} // namespace store
