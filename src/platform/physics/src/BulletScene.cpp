// Bullet underneath: one dynamics world with the broadphase pairs filtered by
// explicit layer groups and masks, no motion states (they overwrite kinematic
// transforms), kinematic bodies that never sleep and no gyroscopic torque.
#include "BulletScene.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace platform {

namespace {

// A point closer than this counts as touching (Bullet keeps points a little apart too).
constexpr float kTouching = 0.005f;

btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
// Quat's constructor takes w first while Bullet's takes it last: the identity is (1, 0, 0, 0) here
// and (0, 0, 0, 1) there.
Quat quat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// Shortest rotation taking +y onto dir (unit).
Quat fromUp(Vec3 dir) {
    Vec3 up(0.0f, 1.0f, 0.0f);
    float d = glm::dot(up, dir);
    if (d > 0.999999f) {
        return kIdentity;
    }
    // Straight down, the cross product below vanishes and gives no axis, so a half turn about x is
    // returned.
    if (d < -0.999999f) {
        return Quat(0.0f, 1.0f, 0.0f, 0.0f);
    }
    // The unnormalized quaternion (1 + cos, up x dir) has half the angle between the two once
    // normalized. For dir = +x, d is 0 and the axis (0, 0, -1), which gives a quarter turn about
    // -z.
    Vec3 axis = glm::cross(up, dir);
    return glm::normalize(Quat(1.0f + d, axis.x, axis.y, axis.z));
}

// The orientation of a world shape's own frame.
Quat shapeRotation(const WorldShape& s) {
    switch (s.kind) {
    case ShapeKind::Sphere:
        return kIdentity;
    case ShapeKind::Box:
        return glm::normalize(glm::quat_cast(glm::mat3(s.axes[0], s.axes[1], s.axes[2])));
    case ShapeKind::Capsule: {
        // A segment of almost no length has no direction to divide out, and makeShape builds a
        // sphere for it, so the identity serves.
        float len = glm::length(s.halfSegment);
        return len > 1e-7f ? fromUp(s.halfSegment / len) : kIdentity;
    }
    }
    return kIdentity;
}

btCollisionShape* makeShape(const WorldShape& s) {
    switch (s.kind) {
    case ShapeKind::Sphere:
        return new btSphereShape(s.radius);
    case ShapeKind::Box:
        return new btBoxShape(bt(s.halfExtents));
    case ShapeKind::Capsule: {
        float len = glm::length(s.halfSegment);
        if (len <= 1e-7f) {
            return new btSphereShape(s.radius);
        }
        // Bullet's capsule lies along y and its height leaves out the caps: a half segment of
        // length 0.5 with radius 0.5 gives height 1, and 2 from tip to tip. The direction comes
        // from shapeRotation.
        return new btCapsuleShape(s.radius, 2.0f * len);
    }
    }
    return new btSphereShape(s.radius);
}

// Compares only what makeShape builds into a Bullet shape, so a shape that merely moved or turned
// still matches. Capsules compare segment lengths because the segment vector turns with the
// object; eps absorbs rounding from recomputing world shapes.
bool sameSize(const WorldShape& a, const WorldShape& b) {
    if (a.kind != b.kind) {
        return false;
    }
    const float eps = 1e-5f;
    switch (a.kind) {
    case ShapeKind::Sphere:
        return std::fabs(a.radius - b.radius) <= eps;
    case ShapeKind::Box:
        return glm::all(glm::lessThanEqual(glm::abs(a.halfExtents - b.halfExtents), Vec3(eps)));
    case ShapeKind::Capsule:
        return std::fabs(a.radius - b.radius) <= eps &&
               std::fabs(glm::length(a.halfSegment) - glm::length(b.halfSegment)) <= eps;
    }
    return false;
}

// Takes a world-space shape into the frame of the body at position and rotation. With the body at
// (5, 0, 0), turned a quarter about +y, a shape centred at (5, 0, 1) gets the local origin (-1, 0,
// 0).
btTransform childTransform(Vec3 position, Quat rotation, const WorldShape& s) {
    Quat inv = glm::inverse(rotation);
    return btTransform(bt(glm::normalize(inv * shapeRotation(s))), bt(inv * (s.center - position)));
}

} // namespace

// Bullet's pools reserve room for 4,096 contact manifolds and as many collision
// algorithms up front (over 4 MB per world); a scene holds a few dozen solid
// bodies, and beyond its pools Bullet allocates what it needs.
btDefaultCollisionConstructionInfo smallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return info;
}

// Declaration order matters: the world holds pointers to the four members above it, so it must be
// built last and destroyed first.
struct BulletScene::Bullet {
    btDefaultCollisionConfiguration config{smallPools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

BulletScene::BulletScene() : bullet_(std::make_unique<Bullet>()) {
    bullet_->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

BulletScene::~BulletScene() {
    // destroy takes the proxy off the list, which ends the loop. This runs while bullet_ still
    // exists, as each object has to leave the world before it is deleted.
    while (!proxies_.empty()) {
        destroy(proxies_.back());
    }
}

void BulletScene::setGravity(Vec3 gravity) {
    bullet_->world.setGravity(bt(gravity));
    // Bullet's own setGravity hands the new value only to active bodies; without this loop a
    // sleeping body would wake with the old gravity. Bodies created without gravity carry the flag
    // and are passed over.
    for (BulletProxy* p : proxies_) {
        if (auto* rb = btRigidBody::upcast(p->object);
            rb != nullptr && (rb->getFlags() & BT_DISABLE_WORLD_GRAVITY) == 0) {
            rb->setGravity(bt(gravity));
        }
    }
}

// Builds the compound in the body's frame, then a rigid body if proto.body is set, otherwise a
// static collision object. The scene owns the returned proxy until destroy.
BulletProxy* BulletScene::create(BulletProxy proto, Vec3 position, Quat rotation,
                                 std::span<const WorldShape> shapes, const BodySetup& setup) {
    auto* p = new BulletProxy(std::move(proto));
    p->dynamic = setup.dynamic;
    p->compound = new btCompoundShape(true, static_cast<int>(shapes.size()));
    p->built.assign(shapes.begin(), shapes.end());
    for (const WorldShape& s : shapes) {
        btCollisionShape* child = makeShape(s);
        // Bullet does not take ownership of child shapes, so they are kept here for destroy to
        // delete.
        p->shapes.push_back(child);
        p->compound->addChildShape(childTransform(position, rotation, s), child);
    }
    const btTransform frame(bt(rotation), bt(position));
    if (p->body != nullptr) {
        const float mass = setup.dynamic ? setup.mass : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (setup.dynamic) {
            const btTransform& first =
                shapes.empty() ? btTransform::getIdentity() : p->compound->getChildTransform(0);
            // An empty compound has no extent to derive an inertia from, so that of a solid ball
            // of radius 1 is used: a mass of 5 gives 2 about each axis.
            if (shapes.empty()) {
                inertia = btVector3(mass, mass, mass) * 0.4f;
            } else if (shapes.size() == 1 && first.getOrigin().fuzzyZero() &&
                       first.getRotation().getAngle() < 1e-5f) {
                // One primitive on the body's origin: its own exact inertia.
                p->shapes.front()->calculateLocalInertia(mass, inertia);
            } else {
                // For a compound Bullet approximates the inertia by that of the box bounding its
                // children.
                p->compound->calculateLocalInertia(mass, inertia);
            }
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, p->compound, inertia);
        info.m_startWorldTransform = frame;
        auto* rb = new btRigidBody(info);
        rb->setUserPointer(p);
        int flags = setup.dynamic && !setup.gravity ? BT_DISABLE_WORLD_GRAVITY : 0;
        // Assigning the flags, instead of adding to them, also drops the gyroscopic flag Bullet
        // sets by default. It has to precede addRigidBody, which gives world gravity to dynamic
        // bodies without the disabling flag.
        rb->setFlags(flags);
        if (!setup.dynamic) {
            rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Set before addRigidBody, which puts zero-mass bodies to sleep; a body already in
            // this state ignores that request.
            rb->setActivationState(DISABLE_DEACTIVATION);
        }
        int mask = setup.mask;
        if (shapes.empty()) {
            rb->setCollisionFlags(rb->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Bullet pairs two objects only when each one's mask admits the other's group, so a
            // zero mask on this side alone rules out every pair.
            mask = 0;
        }
        bullet_->world.addRigidBody(rb, setup.group, mask);
        if (!setup.gravity) {
            rb->setGravity(btVector3(0, 0, 0));
        }
        p->object = rb;
    } else {
        auto* obj = new btCollisionObject();
        obj->setCollisionShape(p->compound);
        obj->setWorldTransform(frame);
        obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        obj->setUserPointer(p);
        bullet_->world.addCollisionObject(obj, setup.group, setup.mask);
        // Static objects never wake a pair on their own.
        obj->setActivationState(ISLAND_SLEEPING);
        p->object = obj;
    }
    proxies_.push_back(p);
    return p;
}

void BulletScene::destroy(BulletProxy* p) {
    if (p == nullptr) {
        return;
    }
    std::erase(proxies_, p);
    if (auto* rb = btRigidBody::upcast(p->object)) {
        // Leaving the world comes first, since it drops the pairs and contacts that refer to the
        // object. Then each deletion goes before what it points to: object, compound, child
        // shapes.
        bullet_->world.removeRigidBody(rb);
    } else {
        bullet_->world.removeCollisionObject(p->object);
    }
    delete p->object;
    delete p->compound;
    for (btCollisionShape* s : p->shapes) {
        delete s;
    }
    delete p;
}

// Moves the children of an existing compound to match the shapes. Returns false, with p untouched,
// when the count or a size differs. Sizes are compared with those at creation, so tiny changes
// cannot add up unnoticed; mass and inertia stay as create set them.
bool BulletScene::updateChildren(BulletProxy& p, Vec3 position, Quat rotation,
                                 std::span<const WorldShape> shapes) {
    if (shapes.size() != p.built.size()) {
        return false;
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (!sameSize(shapes[i], p.built[i])) {
            return false;
        }
    }
    bool moved = false;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        btTransform t = childTransform(position, rotation, shapes[i]);
        const btTransform& old = p.compound->getChildTransform(static_cast<int>(i));
        // Two rows are enough for the rotation, because the third is their cross product.
        if (!(t.getOrigin() - old.getOrigin()).fuzzyZero() ||
            !(t.getBasis().getRow(0) - old.getBasis().getRow(0)).fuzzyZero() ||
            !(t.getBasis().getRow(1) - old.getBasis().getRow(1)).fuzzyZero()) {
            p.compound->updateChildTransform(static_cast<int>(i), t, i + 1 == shapes.size());
            moved = true;
        }
    }
    // The loop requests a new bounding box only when the last child moves. If just the first of
    // three moved, this call is what updates it.
    if (moved) {
        p.compound->recalculateLocalAabb();
    }
    return true;
}

void BulletScene::setPose(BulletProxy& p, Vec3 position, Quat rotation) {
    btTransform t(bt(rotation), bt(position));
    p.object->setWorldTransform(t);
    if (auto* rb = btRigidBody::upcast(p.object); rb != nullptr && p.dynamic) {
        // Only for dynamic bodies: Bullet derives a kinematic body's velocity from the gap between
        // this transform and the world transform, and writing both would make that velocity zero.
        rb->setInterpolationWorldTransform(t);
        rb->activate(true);
    }
}

void BulletScene::pose(const BulletProxy& p, Vec3& position, Quat& rotation) const {
    const btTransform& t = p.object->getWorldTransform();
    position = vec(t.getOrigin());
    // Normalizing removes the rounding error of Bullet's matrix-to-quaternion conversion.
    rotation = glm::normalize(quat(t.getRotation()));
}

void BulletScene::velocities(const BulletProxy& p, Vec3& linear, Vec3& angular) const {
    // The upcast gives null for static collision objects, which report zero velocities.
    if (auto* rb = btRigidBody::upcast(p.object)) {
        linear = vec(rb->getLinearVelocity());
        angular = vec(rb->getAngularVelocity());
        return;
    }
    linear = Vec3(0.0f);
    angular = Vec3(0.0f);
}

void BulletScene::setVelocities(BulletProxy& p, Vec3 linear, Vec3 angular) {
    if (auto* rb = btRigidBody::upcast(p.object); rb != nullptr && p.dynamic) {
        rb->setLinearVelocity(bt(linear));
        rb->setAngularVelocity(bt(angular));
        rb->activate(true);
    }
}

// Forces add up until the next step, after which Bullet clears them: 10 on a mass of 2 over a step
// of 0.02 changes the velocity by 0.1. Bodies that are not dynamic ignore the call.
void BulletScene::applyForce(BulletProxy& p, Vec3 force, Vec3 torque) {
    if (auto* rb = btRigidBody::upcast(p.object); rb != nullptr && p.dynamic) {
        rb->applyCentralForce(bt(force));
        rb->applyTorque(bt(torque));
        // A sleeping body is not integrated, so it has to be woken for the force to act.
        rb->activate(true);
    }
}

void BulletScene::step(float dt) {
    // One step of exactly dt: no sub-steps, no interpolation.
    bullet_->world.stepSimulation(dt, 0, dt);
}

// Appends to out without clearing it, at most one contact per manifold: the first point found
// touching.
void BulletScene::contacts(std::vector<Contact>& out) const {
    btCollisionDispatcher& d = bullet_->dispatcher;
    const int n = d.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Manifolds also keep points that are still apart. A distance of 0.01 is skipped;
            // 0.003 and negative distances, which mean penetration, count.
            if (pt.getDistance() > kTouching) {
                continue;
            }
            Contact c;
            c.a = static_cast<BulletProxy*>(m->getBody0()->getUserPointer());
            c.b = static_cast<BulletProxy*>(m->getBody1()->getUserPointer());
            c.childA = pt.m_index0;
            c.childB = pt.m_index1;
            // Midway between the two surface points, so the result does not depend on which side
            // is A.
            c.point = vec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from B towards A.
            c.normalOnB = vec(pt.m_normalWorldOnB);
            out.push_back(c);
            break;
        }
    }
}

} // namespace platform
