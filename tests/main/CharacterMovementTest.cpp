// Movement: default facings, the destination short of the contender, the
// facing direction rule, turning rates, death stopping everything, and two
// characters finding each other around an obstacle on a baked mesh.
#include "CharacterFixture.h"

#include "platform/core/Math.h"

#include <cmath>

using namespace characters_test;

namespace {

// Both are first turned to +x, so the facings checked after the frame must have been set by the
// start code and cannot be left over from the identity rotation, which already faces +z. The speed
// of 4 is the fixture's movingSpeed passed on to the agent.
TEST_F(CharacterTest, AtStartEnemiesFaceMinusZAndDefendersPlusZ) {
    auto& d = defender("D", Vec3(-5, 0, 0));
    auto& e = enemy("E", Vec3(5, 0, 0));
    d.object().transform().setRotation(math::lookRotation(Vec3(1, 0, 0)));
    e.object().transform().setRotation(math::lookRotation(Vec3(1, 0, 0)));
    frame();
    EXPECT_NEAR(d.object().transform().forward().z, 1.0f, 1e-4f);
    EXPECT_NEAR(e.object().transform().forward().z, -1.0f, 1e-4f);
    EXPECT_EQ(d.object().getComponent<NavAgent>()->speed(), 4.0f);
}

TEST_F(CharacterTest, DestinationStopsOneAgentRadiusShortOfTheContender) {
    bake();
    auto& d = defender("D", Vec3(0, 0, 0));
    auto& e = enemy("E", Vec3(6, 0, 8));
    frame();
    ASSERT_EQ(d.contender(), &e);
    frame();
    auto* agent = d.object().getComponent<NavAgent>();
    Vec3 c = e.object().transform().position();
    Vec3 p = d.object().transform().position();
    Vec3 want = c - glm::normalize(c - p) * 0.5f;
    EXPECT_NEAR(agent->destination().x, want.x, 0.05f);
    EXPECT_NEAR(agent->destination().z, want.z, 0.05f);
}

// With both on one spot the offset to the contender is zero, and normalising it would divide zero
// by zero. The destination must then be the spot itself. UpdatePosition is called directly, with
// no frame in which the agents could move apart.
TEST_F(CharacterTest, ContenderOnTheSameSpotIsWalkedToWithoutANan) {
    bake();
    auto& d = defender("D", Vec3(2, 0, 2));
    auto& e = enemy("E", Vec3(2, 0, 2));
    d.UpdateContender(&e);
    d.movement()->UpdatePosition();
    Vec3 dest = d.object().getComponent<NavAgent>()->destination();
    EXPECT_FALSE(std::isnan(dest.x) || std::isnan(dest.z));
    EXPECT_NEAR(dest.x, 2.0f, 1e-4f);
    EXPECT_NEAR(dest.z, 2.0f, 1e-4f);
}

// The target equals the character's own position, so the computed direction is zero. A zero
// direction makes the next update return the default (0,0,1), and the one after that computes zero
// again.
TEST_F(CharacterTest, StandingOnItsPositionTheDirectionAlternatesWithZero) {
    auto& d = defender("D", Vec3(0, 0, 0));
    auto& m = *d.movement();
    frame();
    EXPECT_EQ(m.position, Vec3(0.0f));
    std::vector<Vec3> seen;
    for (int i = 0; i < 4; ++i) {
        m.UpdateDiraction();
        seen.push_back(m.direction());
    }
    // Zero-direction frames turn nothing.
    if (m.direction() != Vec3(0.0f)) {
        m.UpdateDiraction();
    }
    ASSERT_EQ(m.direction(), Vec3(0.0f));
    // Facing +x differs from the default +z, so any turn made on a zero direction would show.
    d.object().transform().setRotation(math::lookRotation(Vec3(1, 0, 0)));
    m.LookTowards();
    Vec3 f = d.object().transform().forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-4f);
    // Either order is accepted, because the updates run inside the earlier frame decide which half
    // of the cycle comes first.
    EXPECT_TRUE(
        (seen == std::vector<Vec3>{Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, 0), Vec3(0, 0, 1)}) ||
        (seen == std::vector<Vec3>{Vec3(0, 0, 1), Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, 0)}));
}

// The offset (0,3,4) has length 5 and normalises to (0, 0.6, 0.8). Dropping y afterwards leaves
// (0, 0, 0.8); normalising again would give 1. From a zero direction the two updates yield (0,0,1)
// and then (0,0,0.8).
TEST_F(CharacterTest, DirectionIsFlattenedWithoutRescaling) {
    auto& d = defender("D", Vec3(0, 0, 0));
    auto& m = *d.movement();
    frame();
    m.position = Vec3(0.0f, 3.0f, 4.0f);
    m.UpdateDiraction(); // a zero present direction gives the default first
    m.UpdateDiraction();
    if (m.direction() == Vec3(0, 0, 1)) {
        m.UpdateDiraction();
    }
    EXPECT_NEAR(m.direction().x, 0.0f, 1e-6f);
    EXPECT_EQ(m.direction().y, 0.0f);
    EXPECT_NEAR(m.direction().z, 0.8f, 1e-5f);
}

struct TurnCase {
    float lookSpeed;
    float degreesAfterOneFrame;
};

// The chord from +z to +x is 1.414 long. Speed 6 moves the tip 0.1 along it to x 0.071, z 0.929,
// about 4.35 degrees. Speed 60 moves it 1.0 to x 0.707, z 0.293, which is 67.5 degrees. Speed 120
// would move it 2.0, past the end, so it stops at +x, 90 degrees.
TEST_F(CharacterTest, TurningMovesTheForwardTipByLookSpeedTimesFrameTime) {
    // Forward +z, direction +x: the tip moves up to lookSpeed/60 along the chord.
    const TurnCase cases[] = {
        {6.0f, std::atan2(0.1f / std::sqrt(2.0f), 1.0f - 0.1f / std::sqrt(2.0f)) * 57.29578f},
        {60.0f, std::atan2(1.0f / std::sqrt(2.0f), 1.0f - 1.0f / std::sqrt(2.0f)) * 57.29578f},
        {120.0f, 90.0f},
    };
    auto& d = defender("D", Vec3(0, 0, 0));
    auto& m = *d.movement();
    frame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lookSpeed);
        m.lookSpeed = c.lookSpeed;
        // The previous case left the character turned, and the expected angles hold only from +z.
        d.object().transform().setRotation(kIdentity);
        m.position = d.object().transform().position() + Vec3(5, 0, 0);
        // The first update may still return the default direction, so this repeats until the
        // computed one arrives. The exact comparison works because the offset lies purely along x.
        while (m.direction() != Vec3(1, 0, 0)) {
            m.UpdateDiraction();
        }
        m.LookTowards();
        Vec3 f = d.object().transform().forward();
        EXPECT_NEAR(math::angleBetween(Vec3(0, 0, 1), f), c.degreesAfterOneFrame, 0.05f);
        EXPECT_NEAR(f.y, 0.0f, 1e-5f);
    }
}

TEST_F(CharacterTest, IsLookingNeedsAContender) {
    auto& d = defender("D", Vec3(0, 0, 0));
    auto& m = *d.movement();
    frame(2);
    EXPECT_FALSE(m.IsLooking());
    auto& e = enemy("E", Vec3(0, 0, 9));
    d.UpdateContender(&e);
    m.position = Vec3(0, 0, 5);
    // Two updates are needed in case the first only returns the default. The target lies straight
    // ahead on +z, so no turn is needed before IsLooking can be true.
    m.UpdateDiraction();
    m.UpdateDiraction();
    EXPECT_TRUE(m.IsLooking());
}

TEST_F(CharacterTest, AfterDeathNoTurningAndTheAgentIsStopped) {
    bake();
    auto& d = defender("D", Vec3(0, 0, 0));
    auto& m = *d.movement();
    frame();
    auto* agent = d.object().getComponent<NavAgent>();
    d.MakeDead(nullptr);
    EXPECT_FALSE(m.allowLooking);
    EXPECT_FALSE(m.allowMoving());
    EXPECT_TRUE(agent->isStopped());
    d.object().transform().setRotation(math::lookRotation(Vec3(1, 0, 0)));
    m.position = Vec3(0, 0, 5);
    // The default and the computed direction are both +z here, so one update is enough to make a
    // turn due, and the forward staying on +x shows that death blocks it.
    m.UpdateDiraction();
    m.LookTowards();
    EXPECT_NEAR(d.object().transform().forward().x, 1.0f, 1e-5f);
}

// The wall reaches from z -8 to 8 on a yard that ends at 15, which leaves a way round at both
// ends. At 1 damage per second, 20 s of frames cannot use up a defense of 50, so neither character
// dies and the references stay valid.
TEST_F(CharacterTest, OpponentsFindEachOtherAroundAWallAndFight) {
    SceneObject& wall = world.create("Wall");
    wall.transform().setPosition(Vec3(0, 1, 0));
    wall.addComponent<NavGeometry>(NavShape::Box, Vec3(1.0f, 2.0f, 16.0f), NavArea::Obstacle);
    bake();
    auto& d = defender("D", Vec3(-5, 0, 0), 1.0f, 50.0f);
    auto& e = enemy("E", Vec3(5, 0, 0), 1.0f, 50.0f);
    bool touched = false;
    for (int i = 0; i < 1200 && !touched; ++i) {
        frame();
        for (main::Character* c :
             {static_cast<main::Character*>(&d), static_cast<main::Character*>(&e)}) {
            Vec3 p = c->object().transform().position();
            ASSERT_FALSE(std::abs(p.x) < 0.5f && std::abs(p.z) < 8.0f)
                << c->object().name() << " in the wall at frame " << i;
        }
        touched = d.allowHit() && e.allowHit();
    }
    EXPECT_TRUE(touched);
    // The small margin allows for a touch that has only just begun and has dealt no damage yet.
    EXPECT_LT(d.defense(), 50.0f + 1e-4f);
}

} // namespace
