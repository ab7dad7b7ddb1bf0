// The crowd: agents placed on the mesh, their destinations, and the crowd's
// update that moves them and writes their objects back.
#include "platform/nav/NavMesh.h"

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

// A transform moved by more than this since the crowd wrote it was moved from outside.
constexpr float kWarpThreshold = 1e-3f;

// Candidate velocities sampled by the avoidance levels Low, Medium, High.
void setAvoidanceLevels(dtCrowd& crowd) {
    // Each column is one level, stored in slots 1 to 3. paramsOf passes the avoidance value itself
    // as the slot number, so the two must stay in step.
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

// An agent that should stand gets a top speed of 0 instead of leaving the crowd, so it keeps its
// target and others still steer around it.
dtCrowdAgentParams paramsOf(NavAgent& agent, bool moving) {
    dtCrowdAgentParams p{};
    p.radius = agent.radius();
    p.height = agent.height();
    p.maxAcceleration = agent.acceleration();
    p.maxSpeed = moving ? agent.speed() : 0.0f;
    // Ranges scale with the radius but have a floor, so a tiny agent still sees something. A
    // radius of 0.5 gives 1.5 and 15; a radius of 0.02 gives the floors 0.1 and 1.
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

std::size_t NavMesh::crowdCount() const {
    return static_cast<std::size_t>(std::count_if(agents_.begin(), agents_.end(),
                                                  [](NavAgent* a) { return a->crowdIndex_ >= 0; }));
}

// Needs mesh_ and settings_ in place, and no agent still holding an index, since the new crowd
// knows none of them. On failure crowd_ stays null, which update() and place() check.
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
    // Doubling keeps regrowth rare: 64 becomes 128, then 256.
    createCrowd(capacity_ * 2);
}

// --- agents ------------------------------------------------------------------

void NavMesh::addAgent(NavAgent& agent) {
    // Only registers the agent; the next update with a crowd places it. slot_ is its position in
    // agents_, so removal needs no search there.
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
    // For a placed agent unplace() raises the counter and the next step lowers it, leaving it
    // unchanged; for a waiting one only the lowering happens.
    unplace(agent);
    if (agent.crowdIndex_ < 0) {
        --unplaced_;
    }
    // The queue holds raw pointers, so an entry left behind would dangle.
    if (agent.queued_) {
        requests_.erase(std::find(requests_.begin(), requests_.end(), &agent));
        agent.queued_ = false;
    }
    auto slot = static_cast<std::size_t>(agent.slot_);
    // The last agent fills the gap. If the removed agent is itself the last, this writes its own
    // slot back, which is why slot_ is set to -1 only afterwards.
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

// Puts the agent on the mesh near the given point, taking it out of the crowd first if it was in.
// On false it is left unplaced and update() tries again.
bool NavMesh::place(NavAgent& agent, Vec3 at) {
    if (crowd_ == nullptr) {
        return false;
    }
    unplace(agent);
    Vec3 nearest;
    // The sideways reach is at least 2 units: a radius of 0.5 gives 2, a radius of 1 gives 4.
    const float reach = std::max(2.0f, agent.radius() * 4.0f);
    if (nearestPoly(at, Vec3(reach, agent.height() * 2.0f, reach), nearest) == 0) {
        // Placement is retried at each update, so the warning is given once and armed again by a
        // successful placement.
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
    // No free place. grow() takes all agents out, so this one also waits for a later call.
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
    // Remembered so that update() can tell the crowd's own moves from those made elsewhere.
    agent.written_ = nearest;
    // A freshly added crowd agent has no target, so a kept destination has to be requested again.
    if (agent.hasDestination_) {
        queue(agent);
    }
    return true;
}

// An agent is in the queue at most once. A second destination before planning keeps its turn, and
// plan() reads the latest one.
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
        // Top speed 0 alone would let the agent brake at its acceleration over several updates;
        // halt() stops it at once.
        if (agent.stopped_) {
            halt(agent);
        }
        applyParams(agent);
    } else {
        agent.paramsDirty_ = true;
    }
}

// Only sets a mark; the next update places the agent wherever its transform then stands.
void NavMesh::warpAgent(NavAgent& agent) {
    agent.warpPending_ = true;
}

// Drops the waiting request and the crowd's target, but the agent stays in the crowd.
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

// Needs a crowd and a placed agent, which update() checks. The destination is replaced by its
// nearest point on the mesh. Clearing halted_ and marking the parameters dirty restores the top
// speed of an agent that had arrived.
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
    // stopped_ and halted_ are independent: arrival sets halted_, and either one holds the speed
    // at 0.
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

// The order matters: agents are placed before their requests are planned, requests are planned
// before the crowd steps, and positions are read back last.
void NavMesh::update(float dt) {
    if (crowd_ == nullptr) {
        return;
    }
    // Agents that wait for a place: new ones, moved ones, those of a grown crowd.
    // Placing may grow the crowd, which takes every agent out; those before this
    // one are placed again at the next update.
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavAgent& a = *agents_[i];
        // A placed agent whose transform has moved elsewhere is treated as a warp; otherwise the
        // read-back would pull it to its old position.
        if (a.crowdIndex_ >= 0 && !a.warpPending_ &&
            glm::length(a.transform().position() - a.written_) > kWarpThreshold) {
            a.warpPending_ = true;
        }
        if (a.warpPending_ || (a.crowdIndex_ < 0 && unplaced_ > 0)) {
            if (place(a, a.transform().position())) {
                // A null crowd here means that growing failed, and the steps below would use it.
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
        // A request of an unplaced agent is dropped without loss, because place() queues the
        // destination again.
        if (a.crowdIndex_ >= 0) {
            plan(a);
            if (a.paramsDirty_) {
                applyParams(a);
            }
        }
    }
    // With dt at 0 nothing moves, but the states below are still refreshed.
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
    // Stores what the transform reports, not pos, so that rounding inside the transform is not
    // taken for an outside move.
    agent.written_ = t.position();
    agent.velocity_ = vec(ag->vel);

    if (agent.updateRotation && dt > 0.0f) {
        // Height is left out so that the agent stays upright on slopes. The squared limit of 1e-4
        // means a speed of 0.01; below it the old heading is kept.
        Vec3 flat(agent.velocity_.x, 0.0f, agent.velocity_.z);
        if (glm::dot(flat, flat) > 1e-4f) {
            Quat want = math::lookRotation(flat);
            t.setRotation(math::rotateTowards(t.rotation(), want, agent.angularSpeed * dt));
        }
    }

    switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_VALID: {
        // The crowd may still follow the old target while a new destination waits in the queue, so
        // the path counts as pending until then.
        agent.pathPending_ = agent.queued_;
        agent.pathStatus_ = ag->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
        const float* goal = ag->corridor.getTarget();
        float d = 0.0f;
        Vec3 prev = pos;
        // Sums the legs through the known corners. From (0,0,0) over (3,0,0) to (3,0,4) that is 3
        // + 4 = 7; if the goal lies farther on at (3,0,10), the straight rest adds 6 and gives 13.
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
        // Acts only on a change, so parameters are not sent again each update. An agent pushed
        // back out of its stopping distance gets its speed back here.
        if (arrived != agent.halted_) {
            agent.halted_ = arrived;
            if (arrived) {
                halt(agent);
            }
            applyParams(agent);
        }
        break;
    }
    // The crowd is still searching, so no distance is known yet.
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
        agent.pathPending_ = true;
        agent.remainingDistance_ = NavAgent::kInfinity;
        break;
    default:
        agent.pathPending_ = agent.queued_;
        // Without a target, the last status is kept while a new request waits, and becomes Invalid
        // otherwise.
        if (!agent.queued_) {
            agent.pathStatus_ = NavPathStatus::Invalid;
        }
        agent.remainingDistance_ = NavAgent::kInfinity;
        break;
    }
}

} // namespace platform
