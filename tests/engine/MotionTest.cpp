// Motion behaviours over a few frames or physics steps.
#include "ToolkitFixture.h"
#include "engine/AddForce.h"
#include "engine/MoveToInit.h"
#include "engine/Movement.h"
#include "engine/RotateObject.h"
#include "engine/TraceTarget.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <glm/geometric.hpp>

using namespace engine;
using platform::Vec3;
using toolkittest::Probe;

namespace {

// Runs the motion behaviours in a small world, a few frames at a time, and compares positions,
// rotations and velocities with values worked out by hand. A test builds its objects, sets the
// fields of the behaviour and then advances time, with frames of 0.1 s where easy numbers help and
// the default frame where physics steps matter. Start-up work happens as frames run, so fields are
// set before the first one. Probes and a step counter record what happened in between.
class MotionTest : public toolkittest::ToolkitTest {};

// Counts the physics steps that ran.
class StepCounter : public platform::Behaviour {
    PLATFORM_COMPONENT(StepCounter)
public:
    int steps = 0;
    void onPhysicsStep() override { ++steps; }
};

constexpr float kStep = platform::Time::kFixedStep;

// Compares axis by axis without stopping the test, so one call can report three failures; the text
// tells which call it was, as the reported position is in here.
void expectNear(Vec3 a, Vec3 b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST_F(MotionTest, MoveTowardsAndSphericalInterpolation) {
    using platform::math::moveTowards;
    using platform::math::slerp;
    EXPECT_EQ(moveTowards(Vec3(0), Vec3(3, 4, 0), 5.0f), Vec3(3, 4, 0)) << "exactly in reach";
    // The distance is 5, so a step of 1 covers a fifth of (3, 4, 0).
    expectNear(moveTowards(Vec3(0), Vec3(3, 4, 0), 1.0f), Vec3(0.6f, 0.8f, 0), 1e-6f, "a step");
    // The angle between the two is 90 degrees and the lengths are 1 and 2, so halfway is 45
    // degrees (0.785398 radians) at length 1.5.
    expectNear(slerp(Vec3(1, 0, 0), Vec3(0, 0, 2), 0.5f),
               Vec3(std::cos(0.785398f), 0, std::sin(0.785398f)) * 1.5f, 1e-5f,
               "half the angle, half the length change");
    expectNear(slerp(Vec3(1, 0, 0), Vec3(0, 0, 2), 3.0f), Vec3(0, 0, 2), 1e-5f, "t is clamped");
}

TEST_F(MotionTest, MoveToInitSlidesIntoPlaceAndInvokesOnce) {
    auto& probe = world.create("probe").addComponent<Probe>();
    auto& o = world.create("crate");
    o.transform().setPosition(Vec3(1, 0, 2));
    auto& m = o.addComponent<MoveToInit>();
    // An offset from the object's own place, not a world position: (1, 0, 2) becomes a start at
    // (1, 5, 2).
    m._fromPosition = Vec3(0, 5, 0);
    m.movingSpeed = 10.0f;
    m._onCame.add(&probe, &Probe::Hit);
    frame(0.1);
    EXPECT_EQ(m.initPosition(), Vec3(1, 0, 2));
    expectNear(o.transform().position(), Vec3(1, 4, 2), 1e-4f, "started 5 above, moved 1");
    // At 1 unit a frame the height goes from 4 to 1, one frame short of arriving.
    frames(3, 0.1);
    EXPECT_EQ(probe.calls, 0);
    frame(0.1);
    EXPECT_EQ(o.transform().position(), Vec3(1, 0, 2));
    EXPECT_EQ(probe.calls, 1) << "arrived after 0.5 s";
    EXPECT_FALSE(m._allowMove);
    // Further frames show that the arrival event is not raised again while the object rests at its
    // place.
    frames(10, 0.1);
    EXPECT_EQ(probe.calls, 1);
}

TEST_F(MotionTest, MoveToInitFromAnotherObjectAndAtSpeedZero) {
    auto& probe = world.create("probe").addComponent<Probe>();
    auto& from = world.create("dock");
    from.transform().setPosition(Vec3(-4, 0, 0));
    auto& o = world.create("boat");
    auto& m = o.addComponent<MoveToInit>();
    m._movingType = MoveToInit::MovingType::ByTransform;
    m._fromTransform = &from;
    m._onCame.add(&probe, &Probe::Hit);
    frames(30, 0.1);
    // The start is the other object's position itself, with no offset added.
    EXPECT_EQ(o.transform().position(), Vec3(-4, 0, 0)) << "speed 0: never leaves the start";
    EXPECT_EQ(probe.calls, 0);
    EXPECT_TRUE(m._allowMove);
}

TEST_F(MotionTest, MovementToAMovingTargetStopsWithinReachAndSnaps) {
    auto& target = world.create("target");
    target.transform().setPosition(Vec3(0, 0, 3));
    auto& o = world.create("tug");
    auto& m = o.addComponent<Movement>();
    m._onStart = true;
    m._movingSpeed = 10.0f;
    m._transform = &target;
    frame(0.1);
    EXPECT_TRUE(m.isMoving());
    // Moving the target in mid-course shows that the destination is read again as the object
    // moves, not fixed at the start.
    target.transform().setPosition(Vec3(0, 0, 1.96f));
    frame(0.1); // from z 1 to 1.96 in reach: 0.04 is within 0.05
    EXPECT_FALSE(m.isMoving());
    EXPECT_EQ(o.transform().position(), Vec3(0, 0, 1.96f));
    target.transform().setPosition(Vec3(5, 0, 0));
    frames(3, 0.1);
    EXPECT_EQ(o.transform().position(), Vec3(0, 0, 1.96f)) << "idle until started again";
    m.StartMove();
    // About 5.4 units remain and a frame covers 1, so ten frames are more than enough.
    frames(10, 0.1);
    EXPECT_EQ(o.transform().position(), Vec3(5, 0, 0));
}

TEST_F(MotionTest, MovementToAPositionInWorldOrParentCoordinates) {
    auto& parent = world.create("raft");
    parent.transform().setPosition(Vec3(10, 0, 0));
    for (auto space : {Movement::World::Global, Movement::World::Local}) {
        auto& o = world.create("buoy", parent.transform());
        // Both passes start at the raft's origin, world (10, 0, 0), so the same target values lead
        // to two different places.
        o.transform().setLocalPosition(Vec3(0));
        auto& m = o.addComponent<Movement>();
        m._movingType = Movement::MovingType::Position;
        m._world = space;
        m._byPositionOrDirection = Vec3(0, 0, 2);
        m.StartMove();
        frames(20, 0.1);
        EXPECT_FALSE(m.isMoving());
        if (space == Movement::World::Global) {
            EXPECT_EQ(o.transform().position(), Vec3(0, 0, 2));
        } else {
            EXPECT_EQ(o.transform().localPosition(), Vec3(0, 0, 2));
            EXPECT_EQ(o.transform().position(), Vec3(10, 0, 2));
        }
    }
    EXPECT_FALSE(errorLogged());
}

TEST_F(MotionTest, MovementAlongItsOwnForwardFollowsItsTurn) {
    auto& o = world.create("boat");
    auto& m = o.addComponent<Movement>();
    m._movingType = Movement::MovingType::Direction;
    m._world = Movement::World::Local;
    m._byPositionOrDirection = Vec3(0, 0, 1);
    m._movingSpeed = 2.0f;
    m.StartMove();
    // Five frames of 0.1 s at speed 2 cover 1 unit.
    frames(5, 0.1);
    expectNear(o.transform().position(), Vec3(0, 0, 1), 1e-4f, "1 s along +z");
    // A quarter turn about y carries +z onto +x, so the next unit is added to x. The direction is
    // therefore taken from the current rotation while moving.
    o.transform().setRotation(platform::math::angleAxis(90.0f, Vec3(0, 1, 0)));
    frames(5, 0.1);
    expectNear(o.transform().position(), Vec3(1, 0, 1), 1e-4f, "then along its turned forward");
    EXPECT_TRUE(m.isMoving()) << "a direction never ends";

    auto& g = world.create("drift");
    g.transform().setRotation(platform::math::angleAxis(90.0f, Vec3(0, 1, 0)));
    auto& mg = g.addComponent<Movement>();
    // The space is left at its default here, and the result shows that it means world axes.
    mg._movingType = Movement::MovingType::Direction;
    mg._byPositionOrDirection = Vec3(0, 0, 1);
    mg._movingSpeed = 2.0f;
    mg.StartMove();
    frames(5, 0.1);
    expectNear(g.transform().position(), Vec3(0, 0, 1), 1e-4f, "world axes ignore the turn");
}

TEST_F(MotionTest, MovementWithoutItsTargetLogsAndStaysPut) {
    auto& o = world.create("lost");
    o.transform().setPosition(Vec3(1, 2, 3));
    auto& m = o.addComponent<Movement>();
    m._onStart = true;
    // The target was never set; the start-up in this frame finds that out, logs it and does not
    // begin to move.
    frame(0.1);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Please add the transfrom it is empty"));
    frames(5, 0.1);
    EXPECT_EQ(o.transform().position(), Vec3(1, 2, 3));
    EXPECT_FALSE(m.isMoving());
}

TEST_F(MotionTest, RotateObjectTurnsInPhysicsSteps) {
    auto& global = world.create("lamp").addComponent<RotateObject>();
    global.setAllowRotate(true);
    auto& local = world.create("wheel");
    local.transform().setRotation(platform::math::angleAxis(90.0f, Vec3(1, 0, 0)));
    auto& l = local.addComponent<RotateObject>();
    l._transformType = RotateObject::TransformType::Local;
    l._axis = Vec3(0, 0, 1);
    l._speed = 90.0f;
    l.setAllowRotate(true);
    auto& idle = world.create("idle").addComponent<RotateObject>();
    // Counts the steps that really ran, so the expected angles do not depend on how many physics
    // steps fit in a frame.
    auto& counter = world.create("counter").addComponent<StepCounter>();
    frames(50);
    const float seconds = static_cast<float>(counter.steps) * kStep;
    // Makes sure enough steps ran; with almost none, the angle checks below would pass without any
    // turning.
    ASSERT_GT(seconds, 0.9f);
    EXPECT_NEAR(platform::math::eulerAngles(global.transform().rotation()).y, 10.0f * seconds,
                1e-3f)
        << "10 degrees of yaw per second of physics time";
    // The turn is multiplied on the right of the starting rotation, which makes it a turn about
    // the wheel's own z axis; on the left it would be about the world's.
    const platform::Quat expected = platform::math::angleAxis(90.0f, Vec3(1, 0, 0)) *
                                    platform::math::angleAxis(90.0f * seconds, Vec3(0, 0, 1));
    EXPECT_NEAR(platform::math::angle(local.transform().rotation(), expected), 0.0f, 0.05f);
    EXPECT_EQ(idle.transform().rotation(), platform::kIdentity);
}

TEST_F(MotionTest, TraceTargetFollowsOnlyTheChosenAxes) {
    auto& target = world.create("boat");
    auto& o = world.create("gull");
    o.transform().setPosition(Vec3(1, 3, 2));
    auto& t = o.addComponent<TraceTarget>();
    t._target = &target;
    t._isTrace = true;
    t._traceOn = TraceAxis{false, true, false};
    frame();
    // The offset is taken in the first frame, while the target is still at the origin, so it
    // equals the follower's position.
    EXPECT_EQ(t.initDeltaPosition(), Vec3(1, 3, 2));
    target.transform().setPosition(Vec3(7, 2, -4));
    frame();
    // Only y follows: 2 + 3 = 5. The other two axes keep their old values although the target
    // moved along them.
    EXPECT_EQ(o.transform().position(), Vec3(1, 5, 2));

    t._traceOn = TraceAxis{};
    frame();
    // The default follows all three axes: (7, 2, -4) plus the offset (1, 3, 2).
    EXPECT_EQ(o.transform().position(), Vec3(8, 5, -2));
}

TEST_F(MotionTest, TraceTargetEasesBySphericalInterpolation) {
    auto& target = world.create("boat");
    target.transform().setPosition(Vec3(10, 0, 0));
    auto& o = world.create("follower");
    o.transform().setPosition(Vec3(10, 0, 1));
    auto& t = o.addComponent<TraceTarget>();
    t._target = &target;
    t._isTrace = true;
    t._isSlerp = true;
    t._movingSpeed = 5.0f;
    frame();
    target.transform().setPosition(Vec3(0, 0, 10));
    const Vec3 before = o.transform().position();
    frame();
    // The offset is (0, 0, 1), so the goal is (0, 0, 11). Slerp swings the position around the
    // world origin, not straight across to the goal.
    const Vec3 want = platform::math::slerp(before, Vec3(0, 0, 11), 5.0f * kStep);
    expectNear(o.transform().position(), want, 1e-4f, "one tenth of the way, by slerp");
    // A frame covers a tenth of what is left, so the rest shrinks by 0.9 each time and is
    // negligible after 200 frames.
    frames(200);
    expectNear(o.transform().position(), Vec3(0, 0, 11), 1e-2f, "arrives in the end");
}

TEST_F(MotionTest, AddForcePushesAndSpinsTheBodyOnce) {
    // Without gravity the body's velocity comes from the behaviour's force alone.
    world.system<platform::PhysicsWorld>().setGravity(Vec3(0));
    auto& o = world.create("barrel");
    o.addComponent<platform::SphereCollider>(0.5f);
    auto& body = o.addComponent<platform::Rigidbody>();
    body.setMass(2.0f);
    auto& f = o.addComponent<AddForce>();
    f._forceAmount = 10.0f;
    f._hitVelocity = Vec3(0, 0, 1);
    frame();
    f.OnAddForce();
    frame();
    expectNear(body.velocity(), Vec3(0, 0, 10.0f * kStep / 2.0f), 1e-4f, "force x step / mass");
    // A force that kept acting would go on raising the velocity in these frames.
    frames(5);
    expectNear(body.velocity(), Vec3(0, 0, 10.0f * kStep / 2.0f), 1e-4f, "only once");

    f._randomForce = true;
    // Equal bounds leave the random draw one possible value, so the result can be checked exactly.
    f._minRange = Vec3(1, 2, 3);
    f._maxRange = Vec3(1, 2, 3);
    // Clears the earlier push, which would otherwise be added to the new one.
    body.setVelocity(Vec3(0));
    f.OnAddForce();
    frame();
    expectNear(body.velocity(), Vec3(1, 2, 3) * (10.0f * kStep / 2.0f), 1e-4f,
               "random within equal bounds");
}

TEST_F(MotionTest, ARandomTorqueNeverSpinsPositivelyAboutX) {
    world.system<platform::PhysicsWorld>().setGravity(Vec3(0));
    auto& o = world.create("barrel");
    o.addComponent<platform::SphereCollider>(0.5f);
    auto& body = o.addComponent<platform::Rigidbody>();
    auto& f = o.addComponent<AddForce>();
    f._byRandomTorque = true;
    f._torqueValue = 4.0f;
    frame();
    int zeroX = 0;
    for (int i = 0; i < 30; ++i) {
        // Stops the spin left by the previous draw, so the velocity read below shows the sign of
        // this torque alone.
        body.setAngularVelocity(Vec3(0));
        f.OnAddTorque();
        frame();
        const Vec3 w = body.angularVelocity();
        ASSERT_LE(w.x, 1e-6f) << "draw " << i;
        ASSERT_GT(w.y, 0.0f);
        ASSERT_GT(w.z, 0.0f);
        zeroX += std::fabs(w.x) < 1e-6f ? 1 : 0;
    }
    // Some draws must have no x part and others a negative one, while y and z are positive in all
    // 30.
    EXPECT_GT(zeroX, 0);
    EXPECT_LT(zeroX, 30);

    f._byRandomTorque = false;
    // A fixed torque may be positive about x, so the limit belongs to the random mode only.
    f._forceTorque = Vec3(1, 0, 0);
    body.setAngularVelocity(Vec3(0));
    f.OnAddTorque();
    frame();
    EXPECT_GT(body.angularVelocity().x, 0.0f);
}

TEST_F(MotionTest, AddForceWithoutABodyLogsInsteadOfCrashing) {
    auto& f = world.create("plain").addComponent<AddForce>();
    f._forceAmount = 1.0f;
    f.OnAddForce();
    f.OnAddTorque();
    // No frame is run, so the message has to come from the calls themselves.
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "has no Rigidbody"));
}

} // namespace
