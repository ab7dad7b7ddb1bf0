// Rigid bodies through real frames: kinematic moves, forces, torques, gravity,
// and solid contacts beginning and ending.
#include "PhysicsFixture.h"

#include <cmath>

using namespace physics_test;

namespace {

// Adds a force (and a torque) at every physics step, as a game behaviour would.
class Pusher : public Behaviour {
    PLATFORM_COMPONENT(Pusher)
public:
    Vec3 force{0.0f};
    Vec3 torque{0.0f};
    int steps = 0;
    int maxSteps = 0;
    void onPhysicsStep() override {
        if (steps >= maxSteps) {
            return;
        }
        ++steps;
        auto* rb = object().getComponent<Rigidbody>();
        rb->addForce(force);
        rb->addTorque(torque);
    }
};

SceneObject& dynamicSphere(World& world, const std::string& name, Vec3 at, float mass,
                           bool gravity) {
    SceneObject& o = world.create(name);
    o.transform().setPosition(at);
    o.addComponent<SphereCollider>(0.5f);
    auto& rb = o.addComponent<Rigidbody>();
    rb.setMass(mass);
    rb.setUseGravity(gravity);
    o.addComponent<Recorder>();
    return o;
}

TEST_F(PhysicsTest, KinematicMoveIsAppliedAtTheNextStep) {
    SceneObject& b = boat("boat", Vec3(0, 0, 0));
    SceneObject& s = ship("ship", Vec3(5, 0, 0), 0.5f);
    auto& rb = *b.getComponent<Rigidbody>();
    rb.movePosition(Vec3(5, 0, 0));
    rb.moveRotation(glm::angleAxis(1.0f, Vec3(0, 1, 0)));
    EXPECT_EQ(b.transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(rb.position(), Vec3(0, 0, 0));
    frame();
    EXPECT_EQ(b.transform().position(), Vec3(5, 0, 0));
    EXPECT_NEAR(glm::angle(b.transform().rotation()), 1.0f, 1e-5f);
    // The step that moved it also saw it at its new place.
    EXPECT_EQ(rec(s).sensors, std::vector<std::string>{"boat"});
    EXPECT_NEAR(rb.velocity().x, 5.0f / Time::kFixedStep, 1e-2f);
    frame();
    EXPECT_EQ(rb.velocity(), Vec3(0.0f));
}

// A kinematic boat with a child trigger, moved across: wherever its parent is,
// the step that moves it places it and its child at their new places and sees
// what they touch there. Boats under a pool's parent at the origin take a
// shorter way through the step than the others; the result is the same.
TEST_F(PhysicsTest, KinematicMoveIsSeenInItsOwnStepUnderAnyParent) {
    struct Case {
        const char* name;
        bool parent;
        Vec3 parentAt;
        float parentTurn;
        bool parentBody;
    };
    const Case cases[] = {
        {"no parent", false, Vec3(0.0f), 0.0f, false},
        {"parent at the origin", true, Vec3(0.0f), 0.0f, false},
        {"parent moved away", true, Vec3(3, 0, -2), 0.0f, false},
        {"parent turned", true, Vec3(0.0f), 0.7f, false},
        {"parent with a body", true, Vec3(0.0f), 0.0f, true},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        z += 20.0f;
        SceneObject& near = ship("near", Vec3(6, 0, z), 0.5f);
        SceneObject& far = ship("far", Vec3(6, 0, z + 1), 0.1f);
        SceneObject& b = boat("boat", Vec3(0, 0, z));
        if (c.parent) {
            SceneObject& p = world.create("parent");
            p.transform().setPosition(c.parentAt);
            p.transform().setRotation(glm::angleAxis(c.parentTurn, Vec3(0, 1, 0)));
            if (c.parentBody) {
                p.addComponent<Rigidbody>().setKinematic(true);
            }
            b.transform().setParent(&p.transform());
            b.transform().setRotation(kIdentity);
        }
        SceneObject& child = world.create("child", b.transform());
        child.transform().setLocalPosition(Vec3(0, 0, 1));
        child.addComponent<SphereCollider>(0.2f).setTrigger(true);
        frame();
        b.getComponent<Rigidbody>()->movePosition(Vec3(6, 0, z));
        frame();
        const Vec3 at = b.transform().position();
        EXPECT_NEAR(glm::length(at - Vec3(6, 0, z)), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(child.transform().position() - Vec3(6, 0, z + 1)), 0.0f, 1e-4f);
        EXPECT_EQ(rec(near).sensors, std::vector<std::string>{"boat"});
        EXPECT_EQ(rec(far).sensors, std::vector<std::string>{"child"});
        const Vec3 fromParent = c.parent ? at - c.parentAt : at;
        EXPECT_NEAR(glm::length(fromParent), glm::length(b.transform().localPosition()), 1e-4f);
    }
}

TEST_F(PhysicsTest, ForceOfTenOnMassTwoOverFiftyStepsGivesFive) {
    SceneObject& o = dynamicSphere(world, "ball", Vec3(0, 10, 0), 2.0f, false);
    auto& push = o.addComponent<Pusher>();
    push.force = Vec3(10, 0, 0);
    push.maxSteps = 50;
    // A new behaviour's physics hook starts after its onBegin: count the pushes, not the frames.
    while (push.steps < 50) {
        frame();
    }
    auto& rb = *o.getComponent<Rigidbody>();
    EXPECT_NEAR(rb.velocity().x, 5.0f, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-6f);
    // Sum of v over the steps: 0.02 x 0.1 x (1 + ... + 50).
    EXPECT_NEAR(o.transform().position().x, 0.02f * 0.1f * 1275.0f, 1e-3f);
    // The force acted only while it was added: the velocity stays.
    frame(10);
    EXPECT_NEAR(rb.velocity().x, 5.0f, 1e-4f);
}

TEST_F(PhysicsTest, ForcesActOnceAndOnlyOnBodiesStillThere) {
    SceneObject& a = dynamicSphere(world, "a", Vec3(0, 10, 0), 2.0f, false);
    SceneObject& b = dynamicSphere(world, "b", Vec3(5, 10, 0), 2.0f, false);
    SceneObject& c = dynamicSphere(world, "c", Vec3(10, 10, 0), 2.0f, false);
    frame();
    auto& ra = *a.getComponent<Rigidbody>();
    auto& rb = *b.getComponent<Rigidbody>();
    for (SceneObject* o : {&a, &b, &c}) {
        o->getComponent<Rigidbody>()->addForce(Vec3(10, 0, 0));
    }
    // Bodies that leave before the step take their forces with them.
    rb.setEnabled(false);
    world.destroy(&c);
    frame();
    EXPECT_NEAR(ra.velocity().x, 10.0f * Time::kFixedStep / 2.0f, 1e-5f);
    frame(3);
    EXPECT_NEAR(ra.velocity().x, 10.0f * Time::kFixedStep / 2.0f, 1e-5f);
    // A velocity set on one body is applied once and leaves the others alone.
    ra.setVelocity(Vec3(0, 0, 3));
    frame();
    EXPECT_NEAR(ra.velocity().z, 3.0f, 1e-5f);
    EXPECT_NEAR(ra.velocity().x, 0.0f, 1e-6f);
}

TEST_F(PhysicsTest, TorqueChangesAngularVelocityByInverseInertia) {
    // Solid sphere, r = 0.5, m = 2: I = 2/5 m r^2 = 0.2.
    SceneObject& o = dynamicSphere(world, "ball", Vec3(0, 10, 0), 2.0f, false);
    auto& push = o.addComponent<Pusher>();
    push.torque = Vec3(0, 1, 0);
    push.maxSteps = 10;
    while (push.steps < 10) {
        frame();
    }
    auto& rb = *o.getComponent<Rigidbody>();
    EXPECT_NEAR(rb.angularVelocity().y, 1.0f, 1e-3f);
    EXPECT_NEAR(rb.angularVelocity().x, 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, GravitySwitchAndVelocity) {
    SceneObject& falling = dynamicSphere(world, "falling", Vec3(0, 100, 0), 1.0f, true);
    SceneObject& floating = dynamicSphere(world, "floating", Vec3(10, 100, 0), 1.0f, false);
    frame(50);
    EXPECT_NEAR(falling.getComponent<Rigidbody>()->velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(floating.transform().position(), Vec3(10, 100, 0));
    floating.getComponent<Rigidbody>()->setVelocity(Vec3(0, 0, 2));
    frame(50);
    EXPECT_NEAR(floating.transform().position().z, 2.0f, 1e-3f);
    // Switching gravity on later takes effect.
    floating.getComponent<Rigidbody>()->setUseGravity(true);
    frame(10);
    EXPECT_LT(floating.getComponent<Rigidbody>()->velocity().y, -1.0f);
}

TEST_F(PhysicsTest, ContactsBeginAndEnd) {
    SceneObject& ground = world.create("ground");
    ground.addComponent<BoxCollider>(Vec3(20, 1, 20));
    ground.addComponent<Recorder>();
    // The top face is at y = 0.5; the ball rests on it at y = 1.
    SceneObject& ball = dynamicSphere(world, "ball", Vec3(0, 3, 0), 1.0f, true);
    frame(100);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f);
    EXPECT_EQ(rec(ball).contactEnters, std::vector<std::string>{"ground"});
    EXPECT_EQ(rec(ground).contactEnters, std::vector<std::string>{"ball"});
    EXPECT_TRUE(rec(ball).contactExits.empty());
    const Collision& c = rec(ball).lastContact;
    EXPECT_EQ(c.collider, ground.getComponent<BoxCollider>());
    EXPECT_EQ(c.body, nullptr);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(rec(ground).lastContact.normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(rec(ground).lastContact.body, ball.getComponent<Rigidbody>());
    // Lifted away: the contact ends once, for both.
    auto& rb = *ball.getComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity(Vec3(0.0f));
    ball.transform().setPosition(Vec3(0, 10, 0));
    frame(5);
    EXPECT_EQ(rec(ball).contactExits, std::vector<std::string>{"ground"});
    EXPECT_EQ(rec(ground).contactExits, std::vector<std::string>{"ball"});
    EXPECT_NEAR(ball.transform().position().y, 10.0f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodiesTouchingGiveContactsWithoutResponse) {
    SceneObject& a = world.create("a");
    a.addComponent<CapsuleCollider>(0.5f, 2.0f);
    a.addComponent<Rigidbody>().setKinematic(true);
    a.addComponent<Recorder>();
    SceneObject& b = world.create("b");
    b.transform().setPosition(Vec3(3, 0, 0));
    b.addComponent<CapsuleCollider>(0.5f, 2.0f);
    b.addComponent<Rigidbody>().setKinematic(true);
    b.addComponent<Recorder>();
    frame(2);
    EXPECT_TRUE(rec(a).contactEnters.empty());
    b.getComponent<Rigidbody>()->movePosition(Vec3(0.9f, 0, 0));
    frame(2);
    EXPECT_EQ(rec(a).contactEnters, std::vector<std::string>{"b"});
    EXPECT_EQ(rec(b).contactEnters, std::vector<std::string>{"a"});
    EXPECT_EQ(b.transform().position(), Vec3(0.9f, 0, 0));
    b.getComponent<Rigidbody>()->movePosition(Vec3(3, 0, 0));
    frame(2);
    EXPECT_EQ(rec(a).contactExits, std::vector<std::string>{"b"});
}

TEST_F(PhysicsTest, DestroyedToucherGivesNoExitToEitherSide) {
    SceneObject& ground = world.create("ground");
    ground.addComponent<BoxCollider>(Vec3(20, 1, 20));
    ground.addComponent<Recorder>();
    SceneObject& ball = dynamicSphere(world, "ball", Vec3(0, 1.0f, 0), 1.0f, true);
    frame(10);
    ASSERT_EQ(rec(ground).contactEnters.size(), 1u);
    world.destroy(&ball);
    frame(5);
    EXPECT_TRUE(rec(ground).contactExits.empty());
    EXPECT_EQ(physics().bodyCount(), 0u);
}

TEST_F(PhysicsTest, DynamicBodyOwnsChildCollidersAsOneShape) {
    SceneObject& ground = world.create("ground");
    ground.addComponent<BoxCollider>(Vec3(20, 1, 20));
    // A dumbbell: two child spheres one unit either side of the body.
    SceneObject& body = world.create("dumbbell");
    body.transform().setPosition(Vec3(0, 3, 0));
    body.addComponent<Rigidbody>();
    for (float x : {-1.0f, 1.0f}) {
        SceneObject& end = world.create("end", body.transform());
        end.transform().setLocalPosition(Vec3(x, 0, 0));
        end.addComponent<SphereCollider>(0.5f);
    }
    frame(150);
    // Resting on both ends: level, one radius above the top face.
    EXPECT_NEAR(body.transform().position().y, 1.0f, 0.05f);
    EXPECT_NEAR(body.transform().position().x, 0.0f, 0.05f);
    EXPECT_EQ(body.transform().child(0).object().getComponent<SphereCollider>()->attachedBody(),
              body.getComponent<Rigidbody>());
}

} // namespace
