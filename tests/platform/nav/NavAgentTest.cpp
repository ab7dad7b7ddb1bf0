// Agents in the crowd through real frames: the approach and the stop, paths
// around obstacles, destinations off the mesh, waiting for a bake, stopping,
// the request budget, a growing crowd, moves from outside.
#include "NavFixture.h"

#include <cmath>

using namespace nav_test;

namespace {

// Drives navigation agents over a baked mesh frame by frame and checks where they go and what they
// report. Most tests lay the ground, bake, create an agent and set a destination, then step frames
// of 1/60 s until the remaining distance reaches a goal. A destination is only a request: planning
// happens in a later frame, and until then the path is pending. Frame limits are generous, so that
// they catch an agent that gets stuck without measuring its speed.
TEST_F(NavTest, AgentWalksUpAndStopsAtTheStoppingDistance) {
    ground(20.0f);
    ASSERT_TRUE(mesh().bake());
    NavAgent& a = agent("Walker", Vec3(-8.0f, 0.0f, 0.0f));
    a.setStoppingDistance(2.0f);
    a.setDestination(Vec3(8.0f, 0.0f, 0.0f));
    EXPECT_TRUE(a.pathPending());
    frame();
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_FALSE(a.pathPending());
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
    // The distance runs to the destination itself, from -8 to 8, and not to the stopping point 2
    // units before it.
    EXPECT_NEAR(a.remainingDistance(), 16.0f, 0.2f);
    ASSERT_TRUE(frameUntil([&] { return a.remainingDistance() <= 2.0f; }, 600));
    // The distance condition holds while the agent may still be braking. From speed 4 at
    // acceleration 40 that takes about 0.1 s, or 6 frames, so 30 are plenty. It comes to rest near
    // 8 - 2 = 6.
    frame(30);
    Vec3 p = a.object().transform().position();
    EXPECT_NEAR(p.x, 6.0f, 0.15f);
    EXPECT_NEAR(p.z, 0.0f, 0.05f);
    EXPECT_EQ(a.velocity(), Vec3(0.0f));
    EXPECT_NEAR(a.remainingDistance(), 2.0f, 0.15f);
}

TEST_F(NavTest, WithoutStoppingDistanceTheRemainingDistanceReachesZero) {
    ground(20.0f);
    ASSERT_TRUE(mesh().bake());
    NavAgent& a = agent("Walker", Vec3(0.0f));
    // Without a destination the distance is infinite and not zero, so an idle agent can't be
    // mistaken for one that has arrived.
    EXPECT_EQ(a.remainingDistance(), NavAgent::kInfinity);
    a.setDestination(Vec3(3.0f, 0.0f, 4.0f));
    // The comparison is exact: on arrival the distance must become zero, not merely small. The way
    // is 5 units long (3, 4, 5), about 75 frames at speed 4.
    ASSERT_TRUE(frameUntil([&] { return a.remainingDistance() == 0.0f; }, 600));
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
    Vec3 p = a.object().transform().position();
    EXPECT_LT(glm::length(Vec3(p.x, 0.0f, p.z) - Vec3(3, 0, 4)), 0.05f);
    // The mesh lies within a cell height of the ground.
    EXPECT_NEAR(p.y, 0.0f, 0.11f);
}

TEST_F(NavTest, AgentWalksAroundAnObstacleWithoutEnteringIt) {
    ground(20.0f);
    // The wall covers x from -0.5 to 0.5 and z from -6 to 6, right across the straight line
    // between start and goal.
    obstacle("Wall", Vec3(0.0f), Vec3(1.0f, 2.0f, 12.0f));
    ASSERT_TRUE(mesh().bake());
    NavAgent& a = agent("Walker", Vec3(-5.0f, 0.0f, 0.0f), 6.0f);
    a.setDestination(Vec3(5.0f, 0.0f, 0.0f));
    float farthest = 0.0f;
    // Ends on arrival or after 900 frames (15 s). The check after the loop tells the two apart.
    for (int i = 0; i < 900 && a.remainingDistance() != 0.0f; ++i) {
        frame();
        Vec3 p = a.object().transform().position();
        // Never inside the wall, and its body (radius 0.5) keeps clear of it up
        // to the mesh's corner rounding.
        float dx = std::max(std::abs(p.x) - 0.5f, 0.0f);
        // dx and dz are how far the centre lies outside the wall on each axis, zero within its
        // extent. At (1, 0) they are 0.5 and 0, a distance of 0.5, which passes the limit of 0.3.
        // Inside the wall both are 0 and the check fails.
        float dz = std::max(std::abs(p.z) - 6.0f, 0.0f);
        ASSERT_GT(std::sqrt(dx * dx + dz * dz), 0.5f - 0.2f)
            << "frame " << i << " at " << p.x << ", " << p.z;
        farthest = std::max(farthest, std::abs(p.z));
    }
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    // The agent must have gone beyond the wall's end at z = 6 or -6, so it took the way round.
    EXPECT_GT(farthest, 6.0f);
}

TEST_F(NavTest, DestinationOffTheMeshGoesToTheNearestPointOnIt) {
    ground(20.0f);
    ASSERT_TRUE(mesh().bake());
    NavAgent& a = agent("Walker", Vec3(0.0f));
    // The ground reaches x = 10, so the point asked for is 30 units past the edge and 3 above it.
    // Once planned, destination() gives the point on the mesh, not the one asked for.
    a.setDestination(Vec3(40.0f, 3.0f, 0.0f));
    frame();
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
    // On the edge, one agent radius (and the rounding to whole cells) in.
    EXPECT_GT(a.destination().x, 9.0f);
    EXPECT_LE(a.destination().x, 9.5f);
    EXPECT_NEAR(a.destination().y, 0.0f, 0.15f);
    ASSERT_TRUE(frameUntil([&] { return a.remainingDistance() == 0.0f; }, 600));
    EXPECT_NEAR(a.object().transform().position().x, a.destination().x, 0.05f);
}

TEST_F(NavTest, AgentWaitsForTheBakeThenWalks) {
    NavAgent& a = agent("Early", Vec3(-3.0f, 0.0f, 0.0f));
    a.setDestination(Vec3(3.0f, 0.0f, 0.0f));
    // With no mesh the request must survive these frames: still pending, and the agent not moved
    // at all.
    frame(3);
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_TRUE(a.pathPending());
    EXPECT_EQ(a.remainingDistance(), NavAgent::kInfinity);
    EXPECT_EQ(a.object().transform().position(), Vec3(-3.0f, 0.0f, 0.0f));

    SceneObject& yard = world.create("Yard");
    yard.addComponent<NavGeometry>(NavShape::Plane, Vec3(20.0f, 0.0f, 20.0f), NavArea::Walkable);
    yard.addComponent<NavSurface>();
    // No frame has run since the surface was added, so its bake has to be done by now. The
    // geometry goes on first so that the bake finds it.
    EXPECT_TRUE(mesh().baked());
    // The destination is not set again. The one given before the bake is taken up.
    ASSERT_TRUE(frameUntil([&] { return a.remainingDistance() == 0.0f; }, 600));
    EXPECT_NEAR(a.object().transform().position().x, 3.0f, 0.05f);

    // The surface goes with its scene, and the mesh with it.
    world.destroy(&yard);
    frame();
    EXPECT_FALSE(mesh().baked());
    EXPECT_FALSE(a.isOnNavMesh());
}

TEST_F(NavTest, AgentFarFromTheMeshWaitsWithOneWarning) {
    ground(20.0f);
    ASSERT_TRUE(mesh().bake());
    LogCapture log;
    // Created after the capture starts, so that its warning is recorded. It stands 50 units beyond
    // the edge of the ground.
    NavAgent& a = agent("Swimmer", Vec3(60.0f, 0.0f, 0.0f));
    frame(5);
    EXPECT_FALSE(a.isOnNavMesh());
    int warnings = 0;
    for (const auto& l : log.lines()) {
        // Adds one for each warning that names this agent, so other log lines don't disturb the
        // count.
        warnings += l.level == LogLevel::Warning && l.text.find("Swimmer") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
    a.warp(Vec3(5.0f, 0.0f, 0.0f));
    frame();
    EXPECT_TRUE(a.isOnNavMesh());
}

TEST_F(NavTest, StoppedAgentKeepsItsPathAndGoesOnWhenReleased) {
    ground(20.0f);
    ASSERT_TRUE(mesh().bake());
    NavAgent& a = agent("Walker", Vec3(-8.0f, 0.0f, 0.0f));
    a.setDestination(Vec3(8.0f, 0.0f, 0.0f));
    frame(20);
    a.setStopped(true);
    // Read before another frame runs, so the check below also covers braking: stopping takes hold
    // at once instead of letting the agent roll on.
    Vec3 held = a.object().transform().position();
    frame(20);
    EXPECT_EQ(a.velocity(), Vec3(0.0f));
    EXPECT_LT(glm::length(a.object().transform().position() - held), 1e-4f);
    EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
    a.setStopped(false);
    ASSERT_TRUE(frameUntil([&] { return a.remainingDistance() == 0.0f; }, 600));
}

TEST_F(NavTest, RequestsBeyondTheBudgetWaitTheirTurn) {
    ground(20.0f);
    ASSERT_TRUE(mesh().bake());
    mesh().setRequestBudget(2);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 5; ++i) {
        agents.push_back(&agent("A" + std::to_string(i), Vec3(-6.0f, 0.0f, -6.0f + 3.0f * i)));
    }
    // Lets the agents join the crowd before any of them asks for a path.
    frame();
    for (NavAgent* a : agents) {
        a->setDestination(Vec3(6.0f, 0.0f, a->object().transform().position().z));
    }
    // Five requests at two a frame: two are planned here, two in the next frame and the last in
    // the third, which is why two more frames follow.
    frame();
    int planned = 0;
    for (NavAgent* a : agents) {
        planned += !a->pathPending();
    }
    EXPECT_EQ(planned, 2);
    frame(2);
    for (NavAgent* a : agents) {
        EXPECT_FALSE(a->pathPending()) << a->object().name();
    }
}

TEST_F(NavTest, CrowdGrowsPastItsCapacity) {
    ground(20.0f);
    NavBakeSettings s;
    s.agentCapacity = 2;
    ASSERT_TRUE(mesh().bake(s));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 7; ++i) {
        // The seven start from x = -7.5 to 7.5, 2.5 apart. Bodies 1 unit wide walking parallel
        // lines don't get in each other's way.
        float x = -7.5f + 2.5f * static_cast<float>(i);
        agents.push_back(&agent("A" + std::to_string(i), Vec3(x, 0.0f, -5.0f)));
        agents.back()->setDestination(Vec3(x, 0.0f, 5.0f));
    }
    frame(4);
    EXPECT_EQ(mesh().crowdCount(), 7u);
    ASSERT_TRUE(frameUntil(
        [&] {
            return std::all_of(agents.begin(), agents.end(),
                               [](NavAgent* a) { return a->remainingDistance() == 0.0f; });
        },
        900));
}

TEST_F(NavTest, MovedFromOutsideTheAgentGoesOnFromThere) {
    ground(20.0f);
    ASSERT_TRUE(mesh().bake());
    NavAgent& a = agent("Walker", Vec3(-8.0f, 0.0f, 0.0f));
    a.setDestination(Vec3(8.0f, 0.0f, 0.0f));
    frame(5);
    // Sets the transform directly instead of calling warp(). The agent has to take up the new
    // place and must not be pulled back to its old spot near x = -8.
    a.object().transform().setPosition(Vec3(0.0f, 0.0f, 6.0f));
    frame();
    EXPECT_NEAR(a.object().transform().position().z, 6.0f, 0.2f);
    ASSERT_TRUE(frameUntil([&] { return a.remainingDistance() == 0.0f; }, 600));
    EXPECT_NEAR(a.object().transform().position().x, 8.0f, 0.05f);
}

TEST_F(NavTest, DisabledAgentLeavesTheCrowdAndFacesWhereItWalks) {
    ground(20.0f);
    ASSERT_TRUE(mesh().bake());
    NavAgent& a = agent("Walker", Vec3(0.0f));
    a.setDestination(Vec3(0.0f, 0.0f, -8.0f));
    // One second at speed 4 covers about half of the 8 units, so the agent is still walking when
    // its facing is checked.
    frame(60);
    // Facing along its motion, -z.
    EXPECT_LT(a.object().transform().forward().z, -0.95f);
    a.setEnabled(false);
    // Disabling takes it out of the crowd at once, before any frame runs.
    EXPECT_EQ(mesh().agentCount(), 0u);
    Vec3 held = a.object().transform().position();
    frame(10);
    EXPECT_EQ(a.object().transform().position(), held);
    a.setEnabled(true);
    ASSERT_TRUE(frameUntil([&] { return a.remainingDistance() == 0.0f; }, 600));
}

TEST_F(NavTest, ZeroFrameTimeMovesNothing) {
    ground(20.0f);
    ASSERT_TRUE(mesh().bake());
    NavAgent& a = agent("Walker", Vec3(0.0f));
    a.setDestination(Vec3(5.0f, 0.0f, 0.0f));
    // Gets the agent moving first, so that standing still afterwards can only come from the time
    // scale.
    frame(5);
    world.time().setTimeScale(0.0f);
    Vec3 held = a.object().transform().position();
    frame(10);
    EXPECT_EQ(a.object().transform().position(), held);
}

} // namespace

namespace {

TEST_F(NavTest, TheSameDestinationAgainPlansNothingNew) {
    ground(20.0f);
    ASSERT_TRUE(mesh().bake());
    mesh().setRequestBudget(1);
    NavAgent& a = agent("Walker", Vec3(-5.0f, 0.0f, 0.0f));
    NavAgent& b = agent("Other", Vec3(-5.0f, 0.0f, 4.0f));
    a.setDestination(Vec3(5.0f, 0.0f, 0.0f));
    frame();
    ASSERT_FALSE(a.pathPending());
    // Asked again every frame, it leaves the one request a frame to the other agent.
    b.setDestination(Vec3(5.0f, 0.0f, 4.0f));
    // The same point again must not make the path pending. With a budget of 1, a new request here
    // could take b's turn in the next frame.
    a.setDestination(Vec3(5.0f, 0.0f, 0.0f));
    EXPECT_FALSE(a.pathPending());
    frame();
    EXPECT_FALSE(b.pathPending());
}

} // namespace
