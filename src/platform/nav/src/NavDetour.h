// What the navigation mesh's files share: glm vectors as Detour's float arrays.
#pragma once

#include "platform/core/Types.h"

namespace platform::nav {

inline const float* ptr(const Vec3& v) {
    return &v.x;
}

inline Vec3 vec(const float* v) {
    return Vec3(v[0], v[1], v[2]);
}

} // namespace platform::nav
