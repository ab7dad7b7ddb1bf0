// What a piece of navigation geometry is to the bake: ground to walk on, or an
// obstacle whose volume (grown by the agent radius) is cut out of the ground.
#pragma once

#include <cstdint>

namespace platform {

enum class NavArea : std::uint8_t { Walkable, Obstacle };

} // namespace platform
