// The bake and the queries; the crowd is in NavMeshCrowd.cpp. Every Detour
// call of the platform is in these two files (the bake's Recast calls are in
// NavBuilder), so game code never sees a library type and never runs inside it.
#include "platform/nav/NavMesh.h"

#include "NavBuilder.h"
#include "NavDetour.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGeometry.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {

using namespace nav;

namespace {

// Search nodes of the mesh's own query (paths for findPath and the bake check).
constexpr int kQueryNodes = 2048;
// Corners findPath answers at most.
constexpr int kMaxPathPolys = 256;
// Bake from every scene.
constexpr int kAllGroups = 0;

} // namespace

NavMesh::NavMesh(World& world) : System(world) {}

// Agents are not owned here and may outlive the mesh, so their links back are cut first. With
// agents_ already empty, clear() has only the request queue and the Detour objects left to
// release.
NavMesh::~NavMesh() {
    for (NavAgent* a : agents_) {
        a->mesh_ = nullptr;
        a->crowdIndex_ = -1;
        a->slot_ = -1;
        a->queued_ = false;
    }
    agents_.clear();
    clear();
}

bool NavMesh::bake(const NavBakeSettings& settings) {
    return bake(settings, kAllGroups);
}

// The old mesh goes first, so a failed bake leaves none rather than a stale one. Agents stay
// registered and are placed on the new mesh by the next update. The serial also counts failed
// attempts.
bool NavMesh::bake(const NavBakeSettings& settings, int group) {
    clear();
    ++bakeSerial_;
    auto start = std::chrono::steady_clock::now();
    std::vector<Vec3> walkable;
    std::vector<Vec3> obstacles;
    int shapes = 0;
    for (NavGeometry* g : world().findAll<NavGeometry>()) {
        int own = g->object().group();
        // Group 0 switches the filter off. For group 3, shapes of group 3 and of the persistent
        // group are taken.
        if (group != kAllGroups && own != group && own != World::kPersistentGroup) {
            continue;
        }
        g->appendTriangles(g->area == NavArea::Walkable ? walkable : obstacles);
        ++shapes;
    }
    NavBuilder::Result r = NavBuilder::build(walkable, obstacles, settings);
    if (r.mesh == nullptr) {
        Log::error("navigation mesh: not baked from {} shapes: {}", shapes, r.error);
        return false;
    }
    // The mesh is adopted before the query is set up, so that clear() frees it if that fails.
    mesh_ = r.mesh;
    polygons_ = r.polygons;
    settings_ = settings;
    query_ = dtAllocNavMeshQuery();
    if (query_ == nullptr || dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
        Log::error("navigation mesh: the path query could not be set up (out of memory)");
        clear();
        return false;
    }
    // The bake makes a single tile, so tile 0 holds the bounds of the whole mesh. The cast selects
    // the const getTile, the public one.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
    boundsMin_ = vec(tile->header->bmin);
    boundsMax_ = vec(tile->header->bmax);
    // Makes room for the agents already registered: a capacity of 64 with 100 agents gives 100,
    // sparing a growth at the first update.
    createCrowd(std::max(settings.agentCapacity, static_cast<int>(agents_.size())));
    std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
    Log::info("navigation mesh: {} polygons from {} shapes in {:.1f} ms", polygons_, shapes,
              ms.count());
    return true;
}

// Can be called with nothing baked, and repeatedly. Destinations survive: place() queues them
// again once a new mesh takes the agent.
void NavMesh::clear() {
    for (NavAgent* a : agents_) {
        // Only a placed agent raises the counter, which keeps unplaced_ equal to the number of
        // registered agents without a crowd index.
        if (a->crowdIndex_ >= 0) {
            a->crowdIndex_ = -1;
            ++unplaced_;
        }
        a->velocity_ = Vec3(0.0f);
        a->remainingDistance_ = NavAgent::kInfinity;
        if (a->hasDestination_) {
            a->pathPending_ = true;
        }
    }
    requests_.clear();
    for (NavAgent* a : agents_) {
        // A flag left set would make queue() skip the agent, and its destination would never be
        // planned.
        a->queued_ = false;
    }
    // The crowd and the query both point into the mesh, so the mesh is freed last.
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
    dtFreeNavMesh(mesh_);
    mesh_ = nullptr;
    polygons_ = 0;
    capacity_ = 0;
}

// Returns 0 when there is no mesh or no polygon in the box, and then leaves nearest untouched. The
// search itself can succeed with a zero reference, hence the two tests.
unsigned int NavMesh::nearestPoly(Vec3 point, Vec3 halfExtents, Vec3& nearest) const {
    if (query_ == nullptr) {
        return 0;
    }
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float out[3];
    if (dtStatusFailed(query_->findNearestPoly(ptr(point), ptr(halfExtents), &filter, &ref, out)) ||
        ref == 0) {
        return 0;
    }
    nearest = vec(out);
    return ref;
}

// Tries a small box first because it is cheap and usually enough, then one that covers the whole
// mesh.
unsigned int NavMesh::nearestPolyAnywhere(Vec3 point, Vec3& nearest) const {
    const Vec3 local(2.0f, settings_.agentHeight * 2.0f, 2.0f);
    if (dtPolyRef ref = nearestPoly(point, local, nearest)) {
        return ref;
    }
    // Far off the mesh: a box reaching over the whole mesh from the point.
    Vec3 reach = glm::max(glm::abs(point - boundsMin_), glm::abs(point - boundsMax_)) + 1.0f;
    // The box is centred on the point, so it must reach the farther bound on each axis. For a mesh
    // from 0 to 100 and a point at 150, the reach is 150 + 1, covering -1 to 301.
    return nearestPoly(point, reach, nearest);
}

std::optional<Vec3> NavMesh::nearestPoint(Vec3 point) const {
    Vec3 nearest;
    if (nearestPolyAnywhere(point, nearest) == 0) {
        return std::nullopt;
    }
    return nearest;
}

// Works in two steps: a search for the chain of polygons, then a straight path pulled taut through
// it. Both ends are first snapped to the mesh, so the corners begin at the snapped start. On
// Invalid, corners is empty.
NavPathStatus NavMesh::findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    Vec3 start;
    Vec3 end;
    dtPolyRef startRef = nearestPolyAnywhere(from, start);
    dtPolyRef endRef = nearestPolyAnywhere(to, end);
    if (startRef == 0 || endRef == 0) {
        return NavPathStatus::Invalid;
    }
    dtQueryFilter filter;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    dtStatus status = query_->findPath(startRef, endRef, ptr(start), ptr(end), &filter, polys,
                                       &npolys, kMaxPathPolys);
    if (dtStatusFailed(status) || npolys == 0) {
        return NavPathStatus::Invalid;
    }
    // An unreachable end, or a chain cut at kMaxPathPolys, still succeeds but stops at another
    // polygon.
    bool partial = polys[npolys - 1] != endRef;
    Vec3 goal = end;
    if (partial) {
        // The straight path must end inside the chain, so the goal moves to the point of the last
        // polygon closest to the wanted end.
        query_->closestPointOnPoly(polys[npolys - 1], ptr(end), &goal.x, nullptr);
    }
    float points[kMaxPathPolys * 3];
    int npoints = 0;
    if (dtStatusFailed(query_->findStraightPath(ptr(start), ptr(goal), polys, npolys, points,
                                                nullptr, nullptr, &npoints, kMaxPathPolys))) {
        return NavPathStatus::Invalid;
    }
    for (int i = 0; i < npoints; ++i) {
        corners.push_back(vec(points + i * 3));
    }
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

} // namespace platform
