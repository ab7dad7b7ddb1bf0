// The agent's settings and requests; the crowd work is in NavMesh.
#include "platform/nav/NavAgent.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"

#include <algorithm>

namespace platform {

// The destination, path state and crowd bookkeeping keep their member defaults (no mesh, crowd
// index -1), so a copy never passes for an agent already in the crowd. The stopped flag does carry
// over.
NavAgent::NavAgent(const NavAgent& other)
    : Behaviour(other), updateRotation(other.updateRotation), angularSpeed(other.angularSpeed),
      speed_(other.speed_), acceleration_(other.acceleration_), radius_(other.radius_),
      height_(other.height_), stoppingDistance_(other.stoppingDistance_),
      separationWeight_(other.separationWeight_), avoidance_(other.avoidance_),
      stopped_(other.stopped_) {}

void NavAgent::onEnable() {
    world().system<NavMesh>().addAgent(*this);
}

void NavAgent::onDisable() {
    if (mesh_ != nullptr) {
        mesh_->removeAgent(*this);
    }
    velocity_ = Vec3(0.0f);
    // The destination outlives disabling, so its path counts as pending again; without a
    // destination nothing is pending.
    pathPending_ = hasDestination_;
    remainingDistance_ = kInfinity;
}

void NavAgent::settingsChanged() {
    if (mesh_ != nullptr) {
        mesh_->agentChanged(*this);
    }
}

void NavAgent::setSpeed(float speed) {
    speed_ = std::max(speed, 0.0f);
    settingsChanged();
}

void NavAgent::setAcceleration(float acceleration) {
    acceleration_ = std::max(acceleration, 0.0f);
    settingsChanged();
}

void NavAgent::setRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    settingsChanged();
}

// The floor is 0.01 rather than 0, so the height stays positive.
void NavAgent::setHeight(float height) {
    height_ = std::max(height, 0.01f);
    settingsChanged();
}

// Only stores the value; unlike the setters around it, this one does not notify the mesh.
void NavAgent::setStoppingDistance(float distance) {
    stoppingDistance_ = std::max(distance, 0.0f);
}

void NavAgent::setAvoidance(NavAvoidance avoidance) {
    avoidance_ = avoidance;
    settingsChanged();
}

void NavAgent::setSeparationWeight(float weight) {
    separationWeight_ = std::max(weight, 0.0f);
    settingsChanged();
}

// The repeat test compares with requested_, the point as asked for, because planning may shift
// destination_ onto the mesh. A point 0.00005 away from the last request returns early, but after
// an Invalid status even the same point is requested again.
void NavAgent::setDestination(Vec3 point) {
    // The same point again (a contender standing still) needs no new plan.
    if (hasDestination_ && pathStatus_ != NavPathStatus::Invalid &&
        glm::length(point - requested_) <= 1e-4f) {
        return;
    }
    requested_ = point;
    destination_ = point;
    hasDestination_ = true;
    pathPending_ = true;
    // Without a mesh the request just stays in the fields above, marked pending.
    if (mesh_ != nullptr) {
        mesh_->requestDestination(*this);
    }
}

void NavAgent::resetPath() {
    hasDestination_ = false;
    if (mesh_ != nullptr) {
        mesh_->resetAgentPath(*this);
    } else {
        // No mesh will clear the path state here, so the agent does it itself; otherwise
        // pathPending_ could stay true with no destination.
        pathPending_ = false;
        pathStatus_ = NavPathStatus::Invalid;
        remainingDistance_ = kInfinity;
    }
}

void NavAgent::setStopped(bool stopped) {
    if (stopped_ == stopped) {
        return;
    }
    stopped_ = stopped;
    settingsChanged();
}

void NavAgent::warp(Vec3 point) {
    // The position is set before the mesh is told, as warpAgent() receives the agent but not the
    // point.
    transform().setPosition(point);
    if (mesh_ != nullptr) {
        mesh_->warpAgent(*this);
    }
}

} // namespace platform
