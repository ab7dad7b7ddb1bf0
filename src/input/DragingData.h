// The positions of one pointer gesture in screen pixels (z is always 0): the
// press point, the last counted drag position and the last counted movement.
// A value record, copied into every drag event. The read-only properties are
// computed from the live pointer at the moment they are read.
#pragma once

#include "platform/core/Types.h"

namespace input {

struct DragingData {
    // Movement between the previous counted drag frame and the current one.
    platform::Vec3 lastDalta{0.0f};
    // Pointer position at the previous counted drag frame.
    platform::Vec3 lastPosition{0.0f};
    // Pointer position at the press.
    platform::Vec3 initPoint{0.0f};

    // The current pointer position.
    platform::Vec3 point() const;
    // Distance from initPoint to the current pointer position.
    float length() const;
    // Current pointer position minus initPoint.
    platform::Vec3 daltaDraging() const;
};

} // namespace input
