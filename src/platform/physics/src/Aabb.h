// An axis-aligned box in world space: the cheap first test of overlaps and casts.
#pragma once

#include "platform/core/Types.h"

namespace platform {

struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    // Closed boxes: touching faces overlap.
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

} // namespace platform
