// The Bullet dynamics world behind the physics world: solid colliders, bodies,
// their integration and their contacts. Triggers never enter it (see TriggerGrid).
#pragma once

#include "BulletProxy.h"

#include <memory>
#include <span>
#include <vector>

namespace platform {

class BulletScene {
public:
    struct Contact {
        BulletProxy* a = nullptr;
        BulletProxy* b = nullptr;
        int childA = 0;
        int childB = 0;
        Vec3 point{0.0f};
        // Points from b towards a.
        Vec3 normalOnB{0.0f};
    };
    struct BodySetup {
        bool dynamic = false;
        float mass = 1.0f;
        bool gravity = true;
        int group = 1;
        int mask = -1;
    };

    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void setGravity(Vec3 gravity);
    bool empty() const { return proxies_.empty(); }
    const std::vector<BulletProxy*>& proxies() const { return proxies_; }

    // A new proxy whose frame is (position, rotation); shapes are the children in world space.
    BulletProxy* create(BulletProxy proto, Vec3 position, Quat rotation,
                        std::span<const WorldShape> shapes, const BodySetup& setup);
    void destroy(BulletProxy* proxy);

    // Moves the children relative to the frame; false when a size changed (rebuild the proxy).
    bool updateChildren(BulletProxy& proxy, Vec3 position, Quat rotation,
                        std::span<const WorldShape> shapes);
    void setPose(BulletProxy& proxy, Vec3 position, Quat rotation);
    void pose(const BulletProxy& proxy, Vec3& position, Quat& rotation) const;
    void velocities(const BulletProxy& proxy, Vec3& linear, Vec3& angular) const;
    void setVelocities(BulletProxy& proxy, Vec3 linear, Vec3 angular);
    void applyForce(BulletProxy& proxy, Vec3 force, Vec3 torque);

    void step(float dt);
    // Pairs touching after the last step, one entry per pair.
    void contacts(std::vector<Contact>& out) const;

private:
    struct Bullet;
    std::unique_ptr<Bullet> bullet_;
    std::vector<BulletProxy*> proxies_;
};

} // namespace platform
