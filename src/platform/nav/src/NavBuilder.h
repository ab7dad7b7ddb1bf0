// The bake: world-space triangles of walkable ground and of obstacles become a
// Detour navigation mesh through Recast (voxels, erosion by the agent radius,
// regions, contours, polygons, height detail). An inside of NavMesh.
#pragma once

#include "platform/core/Types.h"
#include "platform/nav/NavBakeSettings.h"

#include <string>
#include <vector>

class dtNavMesh;

namespace platform {

class NavBuilder {
public:
    struct Result {
        // Owned by the caller (free with dtFreeNavMesh); null when the bake failed.
        dtNavMesh* mesh = nullptr;
        int polygons = 0;
        // Why the bake failed, naming the setting or the stage.
        std::string error;
    };

    // Three vertices per triangle in each list.
    static Result build(const std::vector<Vec3>& walkable, const std::vector<Vec3>& obstacles,
                        const NavBakeSettings& settings);

    // The first setting out of its range, as "field: reason", or empty.
    static std::string checkSettings(const NavBakeSettings& settings);
};

} // namespace platform
