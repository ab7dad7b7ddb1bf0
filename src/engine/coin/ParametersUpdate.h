// What the coin displays learn of each change of the balance.
#pragma once

#include "engine/coin/OperationType.h"

#include <cstdint>

namespace engine::coin {

struct ParametersUpdate {
    // The balance after the change.
    std::int32_t total = 0;
    // The size of the change, always positive.
    std::int32_t amount = 0;
    // Coins collected in the current level after the change.
    std::int32_t collected = 0;
    OperationType operation = OperationType::Add;

    bool operator==(const ParametersUpdate&) const = default;
};

} // namespace engine::coin
