// How far an agent's path leads: all the way to its destination, only part of
// the way (the destination lies where the mesh does not connect), or nowhere.
#pragma once

#include <cstdint>

namespace platform {

enum class NavPathStatus : std::uint8_t { Complete, Partial, Invalid };

} // namespace platform
