// The physics world's state and its insides, shared by the files that make up
// PhysicsWorld: registration (PhysicsWorld.cpp), the step and trigger pairs
// (PhysicsWorldStep.cpp), the Bullet side (PhysicsWorldBullet.cpp), dispatch
// (PhysicsWorldEvents.cpp) and casts (PhysicsWorldCasts.cpp).
#pragma once

#include "Aabb.h"
#include "BulletScene.h"
#include "TriggerGrid.h"
#include "WorldShape.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Behaviour;
class Rigidbody;
class SceneObject;
class Transform;

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    // The calls PhysicsWorld forwards.
    void step(float dt);
    void dispatchEvents();
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      LayerMask mask) const;
    void syncTransforms();
    void setGravity(Vec3 gravity);
    void setLayersCollide(int a, int b, bool collide);
    // Inline: the pairing asks for every candidate pair.
    bool layersCollide(int a, int b) const {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) {
            return false;
        }
        return (layerMasks_[static_cast<unsigned>(a)] & (1u << static_cast<unsigned>(b))) != 0;
    }
    LayerMask collisionMask(int layer) const;
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void filterChanged(Collider& collider);
    // Inline: dispatch asks for every event.
    Rigidbody* bodyOf(const Collider& c) const {
        return c.slot_ >= 0 && c.physics_ == &owner
                   ? colliders_[static_cast<std::size_t>(c.slot_)].body
                   : nullptr;
    }
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void bodyChanged(Rigidbody& body);
    void queueForces(Rigidbody& body);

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
    void refreshWithStillMoves(float dt);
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
    // Each body's Bullet object (null while it has none), by the body's slot.
    std::vector<BulletProxy*> bodyProxies_;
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
    // Objects still to visit when a body is added or removed (pooled objects come and go).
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

    static std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
        if (a > b) {
            std::swap(a, b);
        }
        return (static_cast<std::uint64_t>(a) << 32) | b;
    }
    static std::uint8_t roleOf(bool trigger, bool body) {
        return static_cast<std::uint8_t>((trigger ? TriggerGrid::kTrigger : 0) |
                                         (body ? TriggerGrid::kBody : 0));
    }
    // Boxes are kept a little larger than the shapes, so that the cheap tests never
    // reject what the exact test near a surface would accept.
    static Aabb padded(const WorldShape& s) {
        Aabb b = s.kind == ShapeKind::Sphere
                     ? Aabb{s.center - Vec3(s.radius), s.center + Vec3(s.radius)}
                     : s.bounds();
        for (int k = 0; k < 3; ++k) {
            float pad = 1e-3f + 1e-5f * (std::fabs(b.min[k]) + std::fabs(b.max[k]));
            b.min[k] -= pad;
            b.max[k] += pad;
        }
        return b;
    }
    // Layer in the low 5 bits, 0x80 for a trigger.
    static std::uint8_t castKey(int layer, bool trigger) {
        return static_cast<std::uint8_t>((layer & 31) | (trigger ? 0x80 : 0));
    }

    BulletProxy*& proxyOf(const Rigidbody& body);

    PhysicsWorld& owner;
};

} // namespace platform
