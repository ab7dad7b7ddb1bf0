// Ray and segment casts: each primitive, starts inside and just outside,
// grazing rays, layer masks, triggers on and off, first-hit order.
#include "PhysicsFixture.h"

#include "platform/core/Math.h"

#include <optional>

using namespace physics_test;

namespace {

// Puts colliders in a scene, casts rays and segments at them, and compares the reported distance,
// normal, point and owner with values worked out by hand. The first two tests build a separate
// Application for each shape, so that one target stands alone; the others use the fixture's world
// and place objects so that each ray meets only what it is meant to. Casts are made right after
// set-up with no frame in between, because new colliders can be queried at once. The last test
// covers later changes, which it makes visible through a sync, a step or a switch of the active
// state.
enum class Kind { Sphere, Box, Capsule };

// Radius 1 sphere, 2x2x2 box, capsule of radius 1 along y: all 1 unit from the centre along x and
// z.
Collider& addShape(SceneObject& o, Kind kind) {
    switch (kind) {
    case Kind::Sphere:
        return o.addComponent<SphereCollider>(1.0f);
    case Kind::Box:
        return o.addComponent<BoxCollider>(Vec3(2.0f));
    case Kind::Capsule:
        // The height of 4 includes the round caps, so the straight side runs from y = -1 to 1.
        // Rays at y = 0 therefore strike that side, 1 unit from the centre, and share the expected
        // numbers of the sphere and box.
        return o.addComponent<CapsuleCollider>(1.0f, 4.0f);
    }
    // Reached only by a value outside the enumerators; the function returns a reference, so it
    // must not run off its end.
    return o.addComponent<SphereCollider>(1.0f);
}

const char* kindName(Kind k) {
    return k == Kind::Sphere ? "sphere" : k == Kind::Box ? "box" : "capsule";
}

struct CastCase {
    const char* what;
    Vec3 origin;
    Vec3 direction;
    // Inclusive, and in world units whatever the length of the direction: with the surface at 9, a
    // limit of 9.0 hits and 8.99 misses.
    float maxDistance;
    // Negative: no hit expected.
    float distance;
    // Outward surface normal at the entry point. It is compared only when a hit is expected, so
    // rows for a miss leave it zero.
    Vec3 normal;
};

class CastTest : public PhysicsTest {
protected:
    std::optional<RaycastHit> cast(const CastCase& c) {
        return physics().raycast(c.origin, c.direction, c.maxDistance);
    }
};

TEST_F(CastTest, EachShapeAnswersTheExactFirstEntry) {
    // Ten times finer than the smallest expected distance, the 0.001 of the start 1 mm outside, so
    // a wrong zero there would still fail.
    const float eps = 1e-4f;
    // The target's centre is (0, 0, 10); its surface is 1 unit away along x and z.
    const CastCase cases[] = {
        {"straight on", Vec3(0, 0, 0), Vec3(0, 0, 1), 100.0f, 9.0f, Vec3(0, 0, -1)},
        {"not normalised direction", Vec3(0, 0, 0), Vec3(0, 0, 7), 100.0f, 9.0f, Vec3(0, 0, -1)},
        {"from the other side", Vec3(0, 0, 30), Vec3(0, 0, -1), 100.0f, 19.0f, Vec3(0, 0, 1)},
        {"along x", Vec3(-5, 0, 10), Vec3(1, 0, 0), 100.0f, 4.0f, Vec3(-1, 0, 0)},
        {"too short", Vec3(0, 0, 0), Vec3(0, 0, 1), 8.99f, -1.0f, Vec3(0)},
        {"just long enough", Vec3(0, 0, 0), Vec3(0, 0, 1), 9.0f, 9.0f, Vec3(0, 0, -1)},
        {"start inside", Vec3(0, 0, 10), Vec3(0, 0, 1), 100.0f, -1.0f, Vec3(0)},
        {"start inside near the surface", Vec3(0, 0, 9.001f), Vec3(0, 0, 1), 100.0f, -1.0f,
         Vec3(0)},
        {"start 1 mm outside", Vec3(0, 0, 8.999f), Vec3(0, 0, 1), 100.0f, 0.001f, Vec3(0, 0, -1)},
        {"start 1 cm outside", Vec3(0, 0, 8.99f), Vec3(0, 0, 1), 100.0f, 0.01f, Vec3(0, 0, -1)},
        {"pointing away", Vec3(0, 0, 0), Vec3(0, 0, -1), 100.0f, -1.0f, Vec3(0)},
        {"passes 0.1 mm outside", Vec3(1.0001f, 0, 0), Vec3(0, 0, 1), 100.0f, -1.0f, Vec3(0)},
        {"zero direction", Vec3(0, 0, 0), Vec3(0), 100.0f, -1.0f, Vec3(0)},
    };
    for (Kind kind : {Kind::Sphere, Kind::Box, Kind::Capsule}) {
        // A new application for each shape keeps the previous target out of the ray's way; the
        // fixture's own world is not used here.
        Application local;
        World& w = local.world();
        SceneObject& o = w.create(kindName(kind));
        o.transform().setPosition(Vec3(0, 0, 10));
        addShape(o, kind);
        auto& ph = w.system<PhysicsWorld>();
        for (const CastCase& c : cases) {
            SCOPED_TRACE(std::string(kindName(kind)) + ": " + c.what);
            auto hit = ph.raycast(c.origin, c.direction, c.maxDistance);
            // Misses stop here, which also keeps the zero direction away from the normalize below.
            if (c.distance < 0.0f) {
                EXPECT_FALSE(hit.has_value());
                continue;
            }
            // An assert, because the lines below dereference the hit. A failure ends the whole
            // test, including the shapes not yet tried.
            ASSERT_TRUE(hit.has_value());
            EXPECT_NEAR(hit->distance, c.distance, eps);
            EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3f);
            EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3f);
            EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-3f);
            EXPECT_EQ(hit->object, &o);
            EXPECT_EQ(hit->collider, o.getComponent<Collider>());
            // The reported distance is in units, not multiples of the direction. For (0, 0, 7)
            // this gives (0, 0, 1), and 9 units along it is the point (0, 0, 9).
            Vec3 d = glm::normalize(c.direction);
            EXPECT_NEAR(glm::distance(hit->point, c.origin + d * c.distance), 0.0f, eps);
        }
    }
}

TEST_F(CastTest, GrazingRaysAreExact) {
    struct Graze {
        Kind kind;
        float surface; // where a ray along +z at that x just touches
    };
    for (Graze g :
         {Graze{Kind::Sphere, 1.0f}, Graze{Kind::Box, 1.0f}, Graze{Kind::Capsule, 1.0f}}) {
        Application local;
        World& w = local.world();
        SceneObject& o = w.create("target");
        o.transform().setPosition(Vec3(0, 0, 10));
        addShape(o, g.kind);
        auto& ph = w.system<PhysicsWorld>();
        SCOPED_TRACE(kindName(g.kind));
        // Just touching counts as a hit: x = 0.9999 and x = 1 must both answer, and only x =
        // 1.0001 passes by.
        EXPECT_TRUE(ph.raycast(Vec3(g.surface - 1e-4f, 0, 0), Vec3(0, 0, 1)).has_value());
        EXPECT_TRUE(ph.raycast(Vec3(g.surface, 0, 0), Vec3(0, 0, 1)).has_value());
        {
            // Kept in a variable so that a failure can print the unexpected hit. The streamed text
            // is evaluated only on failure, when there is a value to read.
            auto miss = ph.raycast(Vec3(g.surface + 1e-4f, 0, 0), Vec3(0, 0, 1));
            EXPECT_FALSE(miss.has_value()) << miss->distance << " " << miss->point.x << " "
                                           << miss->point.y << " " << miss->point.z;
        }
        // A long camera ray from far away keeps millimetres.
        Vec3 from(0.0f, 300.0f, -290.0f);
        Vec3 towards = Vec3(0, 0, 10) - from;
        // Perpendicular to both the ray and the y axis, here (-1, 0, 0). Moving the start along it
        // moves the whole parallel ray sideways, so the shift equals the ray's distance from the
        // target's centre.
        Vec3 side = glm::normalize(glm::cross(towards, Vec3(0, 1, 0)));
        float reach = g.kind == Kind::Box ? 1.0f : 1.0f;
        // The start is about 424 units from the target (300 down and 300 forward), so the margin
        // is 1 mm instead of the 0.1 mm used above. The direction is passed with that length, yet
        // the limit of 1000 still counts units.
        EXPECT_TRUE(ph.raycast(from + side * (reach - 1e-3f), towards, 1000.0f).has_value());
        EXPECT_FALSE(ph.raycast(from + side * (reach + 1e-3f), towards, 1000.0f).has_value());
    }
}

TEST_F(CastTest, RotatedAndScaledShapes) {
    SceneObject& box = world.create("box");
    box.transform().setPosition(Vec3(0, 0, 10));
    // Turned by 45 degrees, the box points an edge at the ray. Its half diagonal is sqrt(2), so
    // the entry is at 10 - 1.414 = 8.586 instead of 9.
    box.transform().setRotation(math::angleAxis(45.0f, Vec3(0, 1, 0)));
    box.addComponent<BoxCollider>(Vec3(2.0f));
    auto hit = physics().raycast(Vec3(0, 0, 0), Vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 10.0f - std::sqrt(2.0f), 1e-4f);
    // Scaled by 3 along z: a sphere takes the largest axis, so radius 3.
    SceneObject& ball = world.create("ball");
    ball.transform().setPosition(Vec3(20, 0, 10));
    ball.transform().setLocalScale(Vec3(1, 1, 3));
    ball.addComponent<SphereCollider>(1.0f).setCenter(Vec3(0, 0, 0));
    hit = physics().raycast(Vec3(20, 0, 0), Vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 7.0f, 1e-4f);
    // A capsule lying along x, its centre offset by (0, 0, -1) in the scaled frame (-2).
    SceneObject& cap = world.create("cap");
    cap.transform().setPosition(Vec3(40, 0, 10));
    cap.transform().setLocalScale(Vec3(1, 1, 2));
    // The last argument is the axis, 0 for x; the capsules of addShape leave it out and stand
    // along y.
    auto& cc = cap.addComponent<CapsuleCollider>(0.5f, 6.0f, 0);
    // The centre is scaled with the object: -1 x 2 puts it at world z = 10 - 2 = 8, which is why
    // both rays below run at z = 8.
    cc.setCenter(Vec3(0, 0, -1));
    // Along x the capsule spans 3 units from its centre (height 6); across, radius 0.5 x 2 = 1.
    hit = physics().raycast(Vec3(30, 0, 8), Vec3(1, 0, 0));
    ASSERT_TRUE(hit.has_value());
    // The near tip is at x = 40 - 3 = 37, 7 units from the start at 30. The scale along x is 1, so
    // the length is unchanged.
    EXPECT_NEAR(hit->distance, 7.0f, 1e-4f);
    hit = physics().raycast(Vec3(40, 5, 8), Vec3(0, -1, 0));
    ASSERT_TRUE(hit.has_value());
    // The radius takes the larger of the two scales across the axis (y is 1, z is 2), even for a
    // ray that comes down y: 5 - 1 = 4.
    EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
}

TEST_F(CastTest, FirstHitAlongTheRayAndStartInsideSkipsOnlyThatCollider) {
    SceneObject& near = world.create("near");
    near.transform().setPosition(Vec3(0, 0, 10));
    near.addComponent<SphereCollider>(1.0f);
    SceneObject& far = world.create("far");
    far.transform().setPosition(Vec3(0, 0, 20));
    far.addComponent<BoxCollider>(Vec3(2.0f));
    // Created after the far one but nearer: order of creation does not matter.
    SceneObject& nearest = world.create("nearest");
    nearest.transform().setPosition(Vec3(0, 0, 5));
    // A height of twice the radius leaves no straight part, so this covers z = 4.5 to 5.5 like a
    // sphere.
    nearest.addComponent<CapsuleCollider>(0.5f, 1.0f);
    auto hit = physics().raycast(Vec3(0, 0, 0), Vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &nearest);
    // From the centre of a ship to another ship: the start ship is not reported.
    hit = physics().segmentCast(Vec3(0, 0, 10), Vec3(0, 0, 20));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &far);
    // The box's front face is at z = 19, 9 units from the start. The start sphere's far side at z
    // = 11 is not reported either: leaving a collider is no hit.
    EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
    // A segment that stops short meets nothing.
    EXPECT_FALSE(physics().segmentCast(Vec3(0, 0, 6), Vec3(0, 0, 8.5f)).has_value());
    // Equal ends give no direction, which is a miss just as a zero direction is for a ray.
    EXPECT_FALSE(physics().segmentCast(Vec3(0, 0, 6), Vec3(0, 0, 6)).has_value());
}

TEST_F(CastTest, LayerMasksAndTriggers) {
    SceneObject& ship = world.create("ship");
    ship.setLayer(8);
    ship.transform().setPosition(Vec3(0, 0, 10));
    // The nearer object is a trigger and the farther one solid, so with triggers off a cast must
    // pass through the first and report the second.
    ship.addComponent<SphereCollider>(1.0f).setTrigger(true);
    SceneObject& line = world.create("line");
    line.setLayer(9);
    line.transform().setPosition(Vec3(0, 0, 20));
    line.addComponent<BoxCollider>(Vec3(2.0f));
    struct MaskCase {
        LayerMask mask;
        bool hitTriggers;
        // Null means that nothing may be hit.
        const SceneObject* expected;
    };
    const MaskCase cases[] = {
        {LayerMask::all(), true, &ship},      {LayerMask::of({8}), true, &ship},
        {LayerMask::of({9}), true, &line},    {LayerMask::of({7, 31}), true, nullptr},
        {LayerMask::none(), true, nullptr},   {LayerMask::all(), false, &line},
        {LayerMask::of({8}), false, nullptr},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask.bits << " triggers " << c.hitTriggers);
        // The setting stays on the physics world between casts, so each case sets it again.
        physics().setQueriesHitTriggers(c.hitTriggers);
        auto hit = physics().segmentCast(Vec3(0, 0, 0), Vec3(0, 0, 30), c.mask);
        EXPECT_EQ(hit.has_value() ? hit->object : nullptr, c.expected);
    }
    // The last case left the setting off in the fixture's physics world; a newly built one must
    // still start with it on.
    EXPECT_FALSE(PhysicsWorld(world).queriesHitTriggers() == false);
}

TEST_F(CastTest, CastsFollowTheObjectAfterTheNextStepOrASync) {
    SceneObject& o = world.create("o");
    o.addComponent<SphereCollider>(1.0f);
    // Seen at once where it was created.
    EXPECT_TRUE(physics().raycast(Vec3(0, 0, -5), Vec3(0, 0, 1)).has_value());
    o.transform().setPosition(Vec3(10, 0, 0));
    // Brings the move to the colliders without running a step. Both the old and the new place are
    // checked, so a stale copy left behind would show.
    physics().syncTransforms();
    EXPECT_FALSE(physics().raycast(Vec3(0, 0, -5), Vec3(0, 0, 1)).has_value());
    EXPECT_TRUE(physics().raycast(Vec3(10, 0, -5), Vec3(0, 0, 1)).has_value());
    // Re-parented under a moved parent, then scaled: after a step.
    SceneObject& parent = world.create("parent");
    parent.transform().setPosition(Vec3(0, 0, 50));
    // With false the local position (10, 0, 0) is kept, so the sphere lands at world (10, 0, 50)
    // instead of staying where it was.
    o.transform().setParent(&parent.transform(), false);
    o.transform().setLocalScale(Vec3(2.0f));
    frame();
    auto hit = physics().raycast(Vec3(10, 0, 0), Vec3(0, 0, 1));
    ASSERT_TRUE(hit.has_value());
    // The scale of 2 doubles the radius, so the surface is at 50 - 2 = 48.
    EXPECT_NEAR(hit->distance, 48.0f, 1e-4f);
    // Deactivated: gone at once; active again: back.
    parent.setActive(false);
    // Only the parent was switched off; the child's collider must go with it, with no step in
    // between.
    EXPECT_FALSE(physics().raycast(Vec3(10, 0, 0), Vec3(0, 0, 1)).has_value());
    parent.setActive(true);
    EXPECT_TRUE(physics().raycast(Vec3(10, 0, 0), Vec3(0, 0, 1)).has_value());
    // Disables the collider alone while its object stays active, which must hide it from casts
    // just as quickly.
    o.getComponent<SphereCollider>()->setEnabled(false);
    EXPECT_FALSE(physics().raycast(Vec3(10, 0, 0), Vec3(0, 0, 1)).has_value());
}

} // namespace
