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
#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TriggerGrid.h"
#include "platform/physics/WorldShape.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Behaviour;
class Collider;
class Rigidbody;
class SceneObject;
class Transform;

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
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    // Re-reads every collider's transform now, for casts after moves within a frame.
    void syncTransforms();

    // --- settings --------------------------------------------------------------
    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 gravity);
    // The layer matrix: colliders on layers that do not collide give no events
    // and no contacts. Every pair of layers collides by default.
    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    LayerMask collisionMask(int layer) const;
    // Edge of a cell of the trigger grid in world units (about the size of the small triggers).
    float triggerCellSize() const { return grid_.cellSize(); }
    void setTriggerCellSize(float size) { grid_.setCellSize(size); }

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }
    // Trigger pairs overlapping after the last step.
    std::size_t overlapCount() const { return pairKeys_.size(); }

    // --- engine internals (Collider and Rigidbody call these) ------------------
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void filterChanged(Collider& collider);
    Rigidbody* bodyOf(const Collider& collider) const;
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void bodyChanged(Rigidbody& body);
    void queueForces(Rigidbody& body);

private:
    struct Entry {
        Collider* collider = nullptr;
        // The collider's own transform and object, read every step without
        // going through the collider.
        Transform* transform = nullptr;
        const SceneObject* object = nullptr;
        Rigidbody* body = nullptr;
        const Transform* parent = nullptr;
        BulletProxy* proxy = nullptr;
        std::uint32_t id = 0;
        int layer = 0;
        bool trigger = false;
        bool proxyDirty = false;
        // A sphere's centre and radius, so that the step need not ask the collider.
        bool sphere = false;
        float radius = 0.0f;
        Vec3 center{0.0f};
        // The transform's pose stamp when the shape of a collider below a moving
        // frame was last read: the same stamp, the same shape (static lines).
        std::uint64_t poseStamp = kNeverRead;
    };
    static constexpr std::uint64_t kNeverRead = ~std::uint64_t{0};
    struct SensorEvent {
        Ref<Collider> a;
        Ref<Collider> b;
    };
    struct ContactEvent {
        bool enter = true;
        Ref<Collider> a;
        Ref<Collider> b;
        Vec3 point{0.0f};
        Vec3 normalOnB{0.0f};
    };
    struct ContactPair {
        std::uint64_t key = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        Vec3 point{0.0f};
        Vec3 normalOnB{0.0f};
    };
    struct StillFrame {
        const Transform* frame = nullptr;
        bool still = false;
    };
    struct Candidate {
        std::uint64_t key;
        std::uint32_t i;
        std::uint32_t j;
    };

    Rigidbody* findOwner(const Collider& collider) const;
    void setOwner(Entry& entry, Rigidbody* body);
    void markDirty(Rigidbody* body);
    void refreshEntry(std::size_t slot);
    void cacheShape(Entry& entry);
    void applyMoves(float dt);
    void applyMove(Rigidbody& body, Transform& t, float dt);
    void refreshMovingBoats(float dt);
    void applyStillMove(Rigidbody& body, Transform& t, float dt);
    bool stillFrame(const Transform* parent);
    void refreshStructure();
    void syncBullet();
    void rebuildBody(Rigidbody& body);
    void rebuildStatic(Entry& entry);
    void destroyProxy(BulletProxy*& proxy);
    void readBack();
    void findTriggerPairs();
    void findContacts();
    Collider* childCollider(const BulletProxy& proxy, int child) const;
    bool live(const Collider* collider) const;
    void deliverSensor(Collider& self, Collider& other);
    void deliverContact(Collider& self, Collider& other, const ContactEvent& e, bool flip);
    void gatherReceivers(Collider& self);

    std::unique_ptr<BulletScene> bullet_;
    TriggerGrid grid_;
    std::vector<Entry> colliders_;
    std::vector<WorldShape> shapes_;
    std::vector<Aabb> boxes_;
    std::vector<std::uint8_t> roles_;
    std::vector<PairFilter> filters_;
    // Layer in the low 5 bits, 0x80 for a trigger: what a cast filters on, packed tight.
    std::vector<std::uint8_t> castKeys_;
    std::vector<Rigidbody*> bodies_;
    // Bodies with a force, torque or velocity set since the last step.
    std::vector<Rigidbody*> forced_;
    std::vector<Ref<Collider>> dirtyStatics_;
    std::array<std::uint32_t, 32> layerMasks_{};

    std::vector<TriggerGrid::Pair> gridPairs_;
    std::vector<Candidate> candidates_;
    std::vector<Candidate> candidateScratch_;
    std::vector<std::uint64_t> pairKeys_;
    std::vector<std::uint64_t> newKeys_;
    std::vector<ContactPair> contacts_;
    std::vector<ContactPair> newContacts_;
    std::vector<SensorEvent> sensorEvents_;
    std::vector<ContactEvent> contactEvents_;
    std::vector<Behaviour*> receivers_;
    std::vector<BulletScene::Contact> rawContacts_;
    std::vector<BulletProxy*> proxyScratch_;
    std::vector<WorldShape> shapeScratch_;
    std::vector<Rigidbody*> rebuildBodies_;
    // Objects still to visit when a body is added or removed (pooled boats come and go).
    std::vector<const Transform*> walkScratch_;

    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    float lastStep_ = 0.02f;
    std::uint32_t nextId_ = 1;
    std::uint32_t stepCount_ = 0;
    // Colliders left for after the moves, when they were applied with the shape reads.
    std::vector<std::uint32_t> laterSlots_;
    // Frames already judged by stillFrame in this step (a few pool parents).
    std::array<StillFrame, 4> stillFrames_{};
    std::size_t nextStillFrame_ = 0;
    bool bodiesDirty_ = false;
    bool queriesHitTriggers_ = true;
    bool dispatching_ = false;
};

} // namespace platform
