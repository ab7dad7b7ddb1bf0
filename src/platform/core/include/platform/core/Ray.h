// A ray: origin and unit direction.
#pragma once

#include "platform/core/Types.h"

namespace platform {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};

    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

} // namespace platform
