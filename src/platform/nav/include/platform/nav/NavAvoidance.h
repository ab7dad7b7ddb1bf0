// How hard an agent steers around the agents near it. None keeps only the
// separation and the overlap resolution of the crowd, which is the cheapest;
// the others sample more candidate velocities each frame, and also keep about
// a radius off the mesh's edges, so such an agent may stop short of a
// destination on an edge.
#pragma once

#include <cstdint>

namespace platform {

enum class NavAvoidance : std::uint8_t { None, Low, Medium, High };

} // namespace platform
