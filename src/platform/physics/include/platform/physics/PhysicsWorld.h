// The physics world: colliders, rigid bodies, sensor and contact events and casts.
//
// One fixed step (called by the frame loop): kinematic moves are applied, Bullet
// integrates the dynamic bodies and finds solid contacts, then every collider is
// placed where its transform now is and a uniform grid with exact primitive tests
// finds the trigger overlaps. Events are collected in the step and only sent by
// dispatchEvents, never from inside Bullet.
//
// Casts see each collider where the last step (or its registration, or
// syncTransforms) placed it.
#pragma once

#include "platform/core/Ray.h"
#include "platform/core/System.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>

namespace platform {

class Collider;
class Rigidbody;

class PhysicsWorld : public System {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // One fixed step of the simulation; events are collected, not dispatched.
    void step(float dt);
    // Sends the events collected by the last step to the behaviours.
    void dispatchEvents();

    // --- queries -------------------------------------------------------------
    // The first collider on a layer of the mask along the ray, within maxDistance.
    // A collider that holds the origin is not reported. A zero direction meets nothing.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                      LayerMask mask = LayerMask::all()) const;
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kInfinity,
                                      LayerMask mask = LayerMask::all()) const;
    // The first collider met going from `from` to `to`; distance is measured from `from`.
    std::optional<RaycastHit> segmentCast(Vec3 from, Vec3 to,
                                          LayerMask mask = LayerMask::all()) const;
    // Whether casts meet triggers (default true).
    bool queriesHitTriggers() const;
    void setQueriesHitTriggers(bool hit);
    // Re-reads every collider's transform now, for casts after moves within a frame.
    void syncTransforms();

    // --- settings --------------------------------------------------------------
    Vec3 gravity() const;
    void setGravity(Vec3 gravity);
    // The layer matrix: colliders on layers that do not collide give no events
    // and no contacts. Every pair of layers collides by default.
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    LayerMask collisionMask(int layer) const;
    // Edge of a cell of the trigger grid in world units (about the size of the small triggers).
    float triggerCellSize() const;
    void setTriggerCellSize(float size);
    // A corner of the trigger grid's cells (the world origin by default). Where
    // most triggers are centred on one plane, half a cell below it keeps them in
    // one layer of cells instead of two.
    Vec3 triggerGridOrigin() const;
    void setTriggerGridOrigin(Vec3 origin);

    std::size_t colliderCount() const;
    std::size_t bodyCount() const;
    // Trigger pairs overlapping after the last step.
    std::size_t overlapCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    // Registration, called by Collider and Rigidbody.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void filterChanged(Collider& collider);
    Rigidbody* bodyOf(const Collider& collider) const;
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void bodyChanged(Rigidbody& body);
    void queueForces(Rigidbody& body);

    // The grid, the Bullet scene, the collider table and the event lists.
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
