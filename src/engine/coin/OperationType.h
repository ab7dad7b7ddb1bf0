// Whether a change of the coin balance was an earning or a spending.
#pragma once

#include <cstdint>

namespace engine::coin {

enum class OperationType : std::int32_t {
    Add = 0,
    Minus = 1,
};

} // namespace engine::coin
