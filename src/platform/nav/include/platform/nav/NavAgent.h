// A navigation agent: moves its object over the baked navigation mesh towards
// a destination, steered by the scene's crowd (speed, acceleration, radius,
// separation from the other agents). The crowd moves it at its place in the
// frame, after the routines and before onLateFrame; the agent writes its
// object's position (and, with updateRotation, its facing) there.
//
// A destination off the mesh is taken to the nearest point on it. Requests
// are planned in the order they came, a bounded number per frame (the mesh's
// request budget); until then pathPending() is true and the agent follows its
// previous path.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"
#include "platform/nav/NavAvoidance.h"
#include "platform/nav/NavPathStatus.h"

#include <limits>

namespace platform {

class NavMesh;

class NavAgent : public Behaviour {
    PLATFORM_COMPONENT(NavAgent)
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Closer than this to the destination counts as there (remaining distance 0).
    static constexpr float kArrivalTolerance = 0.05f;

    NavAgent() = default;
    // A copy has the source's settings and no path.
    NavAgent(const NavAgent& other);

    // --- settings (authored; a change applies at the next crowd update) -----
    float speed() const { return speed_; }
    void setSpeed(float speed);
    float acceleration() const { return acceleration_; }
    void setAcceleration(float acceleration);
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    // The agent stops once its remaining distance is this or less.
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float distance);
    NavAvoidance avoidance() const { return avoidance_; }
    void setAvoidance(NavAvoidance avoidance);
    // How hard the crowd spreads the agents near this one apart (0 = not at all;
    // overlaps are resolved anyway). Spreading also holds agents off destinations
    // that lie close together.
    float separationWeight() const { return separationWeight_; }
    void setSeparationWeight(float weight);
    // Turn the object to face where it moves, at angularSpeed degrees per second.
    bool updateRotation = true;
    float angularSpeed = 360.0f;

    // --- destination and path ------------------------------------------------
    // Asks for a path to the point (taken to the nearest point on the mesh).
    void setDestination(Vec3 point);
    // The last requested destination, on the mesh once it was planned.
    Vec3 destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    // Forgets the destination; the agent slows to a stop.
    void resetPath();
    // A request is waiting to be planned or its path is still being searched.
    bool pathPending() const { return pathPending_; }
    bool hasPath() const { return pathStatus_ != NavPathStatus::Invalid && !pathPending_; }
    NavPathStatus pathStatus() const { return pathStatus_; }
    // Along the path to its end; infinity while no path is known, 0 at the destination.
    float remainingDistance() const { return remainingDistance_; }

    // --- movement ----------------------------------------------------------
    // A stopped agent keeps its path but does not move along it.
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped);
    Vec3 velocity() const { return velocity_; }
    // Standing on the mesh in the crowd (false before the bake or far off the mesh).
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // Places the agent at the nearest point of the mesh to `point`, keeping its destination.
    void warp(Vec3 point);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class NavMesh;

    void settingsChanged();

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float stoppingDistance_ = 0.0f;
    float separationWeight_ = 0.0f;
    NavAvoidance avoidance_ = NavAvoidance::None;

    Vec3 destination_{0.0f};
    Vec3 requested_{0.0f};
    Vec3 velocity_{0.0f};
    float remainingDistance_ = kInfinity;
    NavPathStatus pathStatus_ = NavPathStatus::Invalid;
    bool hasDestination_ = false;
    bool pathPending_ = false;
    bool stopped_ = false;

    // Crowd bookkeeping (NavMesh).
    NavMesh* mesh_ = nullptr;
    int crowdIndex_ = -1;
    int slot_ = -1;
    bool queued_ = false;
    bool paramsDirty_ = false;
    bool warpPending_ = false;
    bool halted_ = false;
    bool offMeshWarned_ = false;
    Vec3 written_{0.0f};
};

} // namespace platform
