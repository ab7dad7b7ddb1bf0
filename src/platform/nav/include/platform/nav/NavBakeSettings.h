// The values a navigation mesh is baked with. Lengths are in world units,
// angles in degrees. The agent values shape the mesh: the ground is shrunk by
// agentRadius away from obstacles and edges, spaces lower than agentHeight are
// dropped, steps up to maxClimb and slopes up to maxSlope are walkable.
#pragma once

namespace platform {

struct NavBakeSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    float maxSlope = 45.0f;
    // The largest agent radius the crowd expects (neighbour queries reach this far).
    float maxAgentRadius = 1.0f;
    // Agents the crowd holds before it grows (it doubles when full).
    int agentCapacity = 128;
};

} // namespace platform
