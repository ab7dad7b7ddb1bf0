// Where a label's lines sit in its rectangle: vertically upper, middle or lower,
// and horizontally left, centre or right.
#pragma once

#include <cstdint>

namespace platform {

enum class TextAlignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

} // namespace platform
