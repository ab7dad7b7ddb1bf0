// The primitive of a piece of navigation geometry, in its object's frame.
// Box: a full size along the object's axes. Plane: the size's x by z rectangle
// through the object's origin, facing the object's up axis (its y is ignored).
#pragma once

#include <cstdint>

namespace platform {

enum class NavShape : std::uint8_t { Box, Plane };

} // namespace platform
