// The navigation mesh of the live scenes and the crowd that moves the agents
// on it (a World subsystem).
//
// bake() reads every live NavGeometry: walkable boxes and planes become the
// ground, obstacles are cut out of it, grown by the agent radius. A scene bakes
// at load through its NavSurface. update() (called by the frame loop after the
// routines, before onLateFrame) places new agents, plans a bounded number of
// destination requests, steps the Detour crowd and writes the agents' objects.
#pragma once

#include "platform/core/System.h"
#include "platform/core/Types.h"
#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavPathStatus.h"

#include <deque>
#include <optional>
#include <vector>

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;

namespace platform {

class NavAgent;

class NavMesh : public System {
public:
    explicit NavMesh(World& world);
    ~NavMesh() override;

    // Bakes from every live NavGeometry, replacing the present mesh. False when
    // nothing could be baked (logged with the reason); there is then no mesh.
    bool bake(const NavBakeSettings& settings = {});
    // The same from the geometry of one scene (and of the objects kept across
    // loads), so that a scene loading beside the old one bakes only its own.
    bool bake(const NavBakeSettings& settings, int group);
    // Drops the mesh; agents leave the crowd and wait for the next bake.
    void clear();
    bool baked() const { return mesh_ != nullptr; }
    // Counts the bakes, so that the owner of a bake can tell whether it is still the present one.
    int bakeSerial() const { return bakeSerial_; }
    int polygonCount() const { return polygons_; }
    const NavBakeSettings& settings() const { return settings_; }

    // The nearest point of the mesh to `point`, or none without a mesh.
    std::optional<Vec3> nearestPoint(Vec3 point) const;
    // The corners of the shortest path from the nearest mesh point of `from` to
    // that of `to`, both included. Invalid (and no corners) without a mesh.
    NavPathStatus findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;

    // Destination requests planned per update; the rest wait their turn.
    int requestBudget() const { return requestBudget_; }
    void setRequestBudget(int budget) { requestBudget_ = budget < 1 ? 1 : budget; }
    // Enabled agents, and those of them standing in the crowd.
    std::size_t agentCount() const { return agents_.size(); }
    std::size_t crowdCount() const;

    // Frame loop only.
    void update(float dt);

    // NavAgent only.
    void addAgent(NavAgent& agent);
    void removeAgent(NavAgent& agent);
    void requestDestination(NavAgent& agent);
    void agentChanged(NavAgent& agent);
    void warpAgent(NavAgent& agent);
    void resetAgentPath(NavAgent& agent);

private:
    bool place(NavAgent& agent, Vec3 at);
    void unplace(NavAgent& agent);
    void createCrowd(int capacity);
    void grow();
    void plan(NavAgent& agent);
    void applyParams(NavAgent& agent);
    void readBack(NavAgent& agent, float dt);
    void halt(NavAgent& agent);
    void queue(NavAgent& agent);
    // The nearest polygon within the half extents; 0 when none.
    unsigned int nearestPoly(Vec3 point, Vec3 halfExtents, Vec3& nearest) const;
    unsigned int nearestPolyAnywhere(Vec3 point, Vec3& nearest) const;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    NavBakeSettings settings_;
    int capacity_ = 0;
    int polygons_ = 0;
    int bakeSerial_ = 0;
    int requestBudget_ = 64;
    int unplaced_ = 0;
    Vec3 boundsMin_{0.0f};
    Vec3 boundsMax_{0.0f};
    std::vector<NavAgent*> agents_;
    std::deque<NavAgent*> requests_;
};

} // namespace platform
