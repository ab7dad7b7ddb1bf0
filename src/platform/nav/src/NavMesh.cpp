// The bake, the queries and the crowd. Every Detour call of the platform is
// here (the bake's Recast calls are in NavBuilder), so game code never sees a
// library type and never runs inside the library.
#include "platform/nav/NavMesh.h"

#include "NavBuilder.h"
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

namespace {

// Search nodes of the mesh's own query (paths for findPath and the bake check).
constexpr int kQueryNodes = 2048;
// Corners findPath answers at most.
constexpr int kMaxPathPolys = 256;
// Bake from every scene.
constexpr int kAllGroups = 0;
// A transform moved by more than this since the crowd wrote it was moved from outside.
constexpr float kWarpThreshold = 1e-3f;

const float* ptr(const Vec3& v) {
    return &v.x;
}

Vec3 vec(const float* v) {
    return Vec3(v[0], v[1], v[2]);
}

// Candidate velocities sampled by the avoidance levels Low, Medium, High.
void setAvoidanceLevels(dtCrowd& crowd) {
    const unsigned char divs[3] = {5, 5, 7};
    const unsigned char depth[3] = {1, 2, 3};
    for (int level = 0; level < 3; ++level) {
        dtObstacleAvoidanceParams p{};
        p.velBias = 0.4f;
        p.weightDesVel = 2.0f;
        p.weightCurVel = 0.75f;
        p.weightSide = 0.75f;
        p.weightToi = 2.5f;
        p.horizTime = 2.5f;
        p.gridSize = 33;
        p.adaptiveDivs = divs[level];
        p.adaptiveRings = 2;
        p.adaptiveDepth = depth[level];
        crowd.setObstacleAvoidanceParams(level + 1, &p);
    }
}

dtCrowdAgentParams paramsOf(NavAgent& agent, bool moving) {
    dtCrowdAgentParams p{};
    p.radius = agent.radius();
    p.height = agent.height();
    p.maxAcceleration = agent.acceleration();
    p.maxSpeed = moving ? agent.speed() : 0.0f;
    p.collisionQueryRange = std::max(agent.radius() * 3.0f, 0.1f);
    p.pathOptimizationRange = std::max(agent.radius() * 30.0f, 1.0f);
    p.separationWeight = agent.separationWeight();
    // No visibility shortcut per frame (a ray cast per agent): the corners are
    // already string-pulled, and the topology pass keeps the corridor short.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
    if (agent.separationWeight() > 0.0f) {
        p.updateFlags |= DT_CROWD_SEPARATION;
    }
    if (agent.avoidance() != NavAvoidance::None) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    }
    p.obstacleAvoidanceType = static_cast<unsigned char>(agent.avoidance());
    p.queryFilterType = 0;
    p.userData = &agent;
    return p;
}

} // namespace

NavMesh::NavMesh(World& world) : System(world) {}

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

bool NavMesh::bake(const NavBakeSettings& settings, int group) {
    clear();
    ++bakeSerial_;
    auto start = std::chrono::steady_clock::now();
    std::vector<Vec3> walkable;
    std::vector<Vec3> obstacles;
    int shapes = 0;
    for (NavGeometry* g : world().findAll<NavGeometry>()) {
        int own = g->object().group();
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
    mesh_ = r.mesh;
    polygons_ = r.polygons;
    settings_ = settings;
    query_ = dtAllocNavMeshQuery();
    if (query_ == nullptr || dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
        Log::error("navigation mesh: the path query could not be set up (out of memory)");
        clear();
        return false;
    }
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
    boundsMin_ = vec(tile->header->bmin);
    boundsMax_ = vec(tile->header->bmax);
    createCrowd(std::max(settings.agentCapacity, static_cast<int>(agents_.size())));
    std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
    Log::info("navigation mesh: {} polygons from {} shapes in {:.1f} ms", polygons_, shapes,
              ms.count());
    return true;
}

void NavMesh::clear() {
    for (NavAgent* a : agents_) {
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
        a->queued_ = false;
    }
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
    dtFreeNavMesh(mesh_);
    mesh_ = nullptr;
    polygons_ = 0;
    capacity_ = 0;
}

std::size_t NavMesh::crowdCount() const {
    return static_cast<std::size_t>(std::count_if(agents_.begin(), agents_.end(),
                                                  [](NavAgent* a) { return a->crowdIndex_ >= 0; }));
}

void NavMesh::createCrowd(int capacity) {
    dtFreeCrowd(crowd_);
    crowd_ = dtAllocCrowd();
    capacity_ = capacity;
    if (crowd_ == nullptr || !crowd_->init(capacity, settings_.maxAgentRadius, mesh_)) {
        Log::error("navigation crowd: could not be set up for {} agents (out of memory)", capacity);
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    setAvoidanceLevels(*crowd_);
}

void NavMesh::grow() {
    // Detour's crowd has a fixed size: a larger one takes every agent over
    // where its object stands (where the crowd last put it) and plans its
    // destination again.
    for (NavAgent* a : agents_) {
        if (a->crowdIndex_ >= 0) {
            a->crowdIndex_ = -1;
            ++unplaced_;
        }
    }
    createCrowd(capacity_ * 2);
}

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

unsigned int NavMesh::nearestPolyAnywhere(Vec3 point, Vec3& nearest) const {
    const Vec3 local(2.0f, settings_.agentHeight * 2.0f, 2.0f);
    if (dtPolyRef ref = nearestPoly(point, local, nearest)) {
        return ref;
    }
    // Far off the mesh: a box reaching over the whole mesh from the point.
    Vec3 reach = glm::max(glm::abs(point - boundsMin_), glm::abs(point - boundsMax_)) + 1.0f;
    return nearestPoly(point, reach, nearest);
}

std::optional<Vec3> NavMesh::nearestPoint(Vec3 point) const {
    Vec3 nearest;
    if (nearestPolyAnywhere(point, nearest) == 0) {
        return std::nullopt;
    }
    return nearest;
}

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
    bool partial = polys[npolys - 1] != endRef;
    Vec3 goal = end;
    if (partial) {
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

// --- agents ------------------------------------------------------------------

void NavMesh::addAgent(NavAgent& agent) {
    agent.mesh_ = this;
    agent.slot_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
    agent.crowdIndex_ = -1;
    ++unplaced_;
}

void NavMesh::removeAgent(NavAgent& agent) {
    if (agent.slot_ < 0) {
        return;
    }
    unplace(agent);
    if (agent.crowdIndex_ < 0) {
        --unplaced_;
    }
    if (agent.queued_) {
        requests_.erase(std::find(requests_.begin(), requests_.end(), &agent));
        agent.queued_ = false;
    }
    auto slot = static_cast<std::size_t>(agent.slot_);
    agents_[slot] = agents_.back();
    agents_[slot]->slot_ = static_cast<int>(slot);
    agents_.pop_back();
    agent.slot_ = -1;
    agent.mesh_ = nullptr;
}

void NavMesh::unplace(NavAgent& agent) {
    if (agent.crowdIndex_ >= 0 && crowd_ != nullptr) {
        crowd_->removeAgent(agent.crowdIndex_);
        agent.crowdIndex_ = -1;
        ++unplaced_;
    }
}

bool NavMesh::place(NavAgent& agent, Vec3 at) {
    if (crowd_ == nullptr) {
        return false;
    }
    unplace(agent);
    Vec3 nearest;
    const float reach = std::max(2.0f, agent.radius() * 4.0f);
    if (nearestPoly(at, Vec3(reach, agent.height() * 2.0f, reach), nearest) == 0) {
        if (!agent.offMeshWarned_) {
            agent.offMeshWarned_ = true;
            Log::warning("NavAgent on \"{}\": no navigation mesh within {} units of ({}, {}, {}); "
                         "it waits off the mesh",
                         agent.object().name(), reach, at.x, at.y, at.z);
        }
        return false;
    }
    dtCrowdAgentParams p = paramsOf(agent, !agent.stopped_);
    int index = crowd_->addAgent(ptr(nearest), &p);
    if (index < 0) {
        grow();
        return false;
    }
    agent.crowdIndex_ = index;
    agent.halted_ = false;
    agent.paramsDirty_ = false;
    agent.offMeshWarned_ = false;
    --unplaced_;
    agent.transform().setPosition(nearest);
    agent.written_ = nearest;
    if (agent.hasDestination_) {
        queue(agent);
    }
    return true;
}

void NavMesh::queue(NavAgent& agent) {
    agent.pathPending_ = true;
    if (!agent.queued_) {
        agent.queued_ = true;
        requests_.push_back(&agent);
    }
}

void NavMesh::requestDestination(NavAgent& agent) {
    queue(agent);
}

void NavMesh::agentChanged(NavAgent& agent) {
    if (agent.crowdIndex_ >= 0 && crowd_ != nullptr) {
        if (agent.stopped_) {
            halt(agent);
        }
        applyParams(agent);
    } else {
        agent.paramsDirty_ = true;
    }
}

void NavMesh::warpAgent(NavAgent& agent) {
    agent.warpPending_ = true;
}

void NavMesh::resetAgentPath(NavAgent& agent) {
    if (agent.queued_) {
        requests_.erase(std::find(requests_.begin(), requests_.end(), &agent));
        agent.queued_ = false;
    }
    agent.pathPending_ = false;
    agent.pathStatus_ = NavPathStatus::Invalid;
    agent.remainingDistance_ = NavAgent::kInfinity;
    if (agent.crowdIndex_ >= 0 && crowd_ != nullptr) {
        crowd_->resetMoveTarget(agent.crowdIndex_);
    }
}

void NavMesh::plan(NavAgent& agent) {
    Vec3 nearest;
    dtPolyRef ref = nearestPolyAnywhere(agent.destination_, nearest);
    if (ref == 0) {
        agent.pathPending_ = false;
        agent.pathStatus_ = NavPathStatus::Invalid;
        return;
    }
    agent.destination_ = nearest;
    agent.halted_ = false;
    agent.paramsDirty_ = true;
    if (!crowd_->requestMoveTarget(agent.crowdIndex_, ref, ptr(nearest))) {
        agent.pathPending_ = false;
        agent.pathStatus_ = NavPathStatus::Invalid;
    }
}

void NavMesh::applyParams(NavAgent& agent) {
    dtCrowdAgentParams p = paramsOf(agent, !agent.stopped_ && !agent.halted_);
    crowd_->updateAgentParameters(agent.crowdIndex_, &p);
    agent.paramsDirty_ = false;
}

void NavMesh::halt(NavAgent& agent) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
    for (int k = 0; k < 3; ++k) {
        ag->vel[k] = 0.0f;
        ag->nvel[k] = 0.0f;
        ag->dvel[k] = 0.0f;
    }
    agent.velocity_ = Vec3(0.0f);
}

void NavMesh::update(float dt) {
    if (crowd_ == nullptr) {
        return;
    }
    // Agents that wait for a place: new ones, moved ones, those of a grown crowd.
    // Placing may grow the crowd, which takes every agent out; those before this
    // one are placed again at the next update.
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavAgent& a = *agents_[i];
        if (a.crowdIndex_ >= 0 && !a.warpPending_ &&
            glm::length(a.transform().position() - a.written_) > kWarpThreshold) {
            a.warpPending_ = true;
        }
        if (a.warpPending_ || (a.crowdIndex_ < 0 && unplaced_ > 0)) {
            if (place(a, a.transform().position())) {
                a.warpPending_ = false;
            } else if (crowd_ == nullptr) {
                return;
            }
        }
        if (a.crowdIndex_ >= 0 && a.paramsDirty_) {
            applyParams(a);
        }
    }
    // Destination requests in the order they came, a bounded number per update.
    for (int n = 0; n < requestBudget_ && !requests_.empty(); ++n) {
        NavAgent& a = *requests_.front();
        requests_.pop_front();
        a.queued_ = false;
        if (a.crowdIndex_ >= 0) {
            plan(a);
            if (a.paramsDirty_) {
                applyParams(a);
            }
        }
    }
    if (dt > 0.0f) {
        crowd_->update(dt, nullptr);
    }
    for (NavAgent* a : agents_) {
        if (a->crowdIndex_ >= 0) {
            readBack(*a, dt);
        }
    }
}

void NavMesh::readBack(NavAgent& agent, float dt) {
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    Vec3 pos = vec(ag->npos);
    Transform& t = agent.transform();
    t.setPosition(pos);
    agent.written_ = t.position();
    agent.velocity_ = vec(ag->vel);

    if (agent.updateRotation && dt > 0.0f) {
        Vec3 flat(agent.velocity_.x, 0.0f, agent.velocity_.z);
        if (glm::dot(flat, flat) > 1e-4f) {
            Quat want = math::lookRotation(flat);
            t.setRotation(math::rotateTowards(t.rotation(), want, agent.angularSpeed * dt));
        }
    }

    switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_VALID: {
        agent.pathPending_ = agent.queued_;
        agent.pathStatus_ = ag->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
        const float* goal = ag->corridor.getTarget();
        float d = 0.0f;
        Vec3 prev = pos;
        for (int i = 0; i < ag->ncorners; ++i) {
            Vec3 c = vec(ag->cornerVerts + i * 3);
            d += glm::length(c - prev);
            prev = c;
        }
        bool reachesEnd =
            ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
        if (!reachesEnd) {
            // Beyond the corners the crowd looks at: the straight line to the end.
            d += glm::length(vec(goal) - prev);
        }
        if (d <= NavAgent::kArrivalTolerance) {
            d = 0.0f;
        }
        agent.remainingDistance_ = d;
        bool arrived = d <= std::max(agent.stoppingDistance_, NavAgent::kArrivalTolerance);
        if (arrived != agent.halted_) {
            agent.halted_ = arrived;
            if (arrived) {
                halt(agent);
            }
            applyParams(agent);
        }
        break;
    }
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
        agent.pathPending_ = true;
        agent.remainingDistance_ = NavAgent::kInfinity;
        break;
    default:
        agent.pathPending_ = agent.queued_;
        if (!agent.queued_) {
            agent.pathStatus_ = NavPathStatus::Invalid;
        }
        agent.remainingDistance_ = NavAgent::kInfinity;
        break;
    }
}

} // namespace platform
