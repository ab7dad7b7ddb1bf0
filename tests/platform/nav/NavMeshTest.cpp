// The bake and the mesh queries: ground, obstacles cut out and grown by the
// agent radius, nearest points, paths, refused settings.
#include "NavFixture.h"

#include <cmath>

using namespace nav_test;

namespace {

// Bakes navigation meshes from simple ground and obstacles and checks the answers of nearestPoint
// and findPath, with no agents involved. Geometry is placed first and a bake turns it into a mesh,
// with walkable edges drawn in by the agent radius. Expected positions therefore come from the
// shape sizes and that radius, with some slack for rounding to cells. A refused bake leaves no
// mesh, and queries then come back empty. The box helper compares x and z only, because height
// plays no part in the cut-out.
bool insideBox(Vec3 p, Vec3 centre, Vec3 half) {
    return std::abs(p.x - centre.x) < half.x && std::abs(p.z - centre.z) < half.z;
}

TEST_F(NavTest, PlaneBakesToGroundShrunkByTheAgentRadius) {
    ground(20.0f);
    ASSERT_TRUE(mesh().bake());
    EXPECT_GT(mesh().polygonCount(), 0);
    auto above = mesh().nearestPoint(Vec3(1.0f, 0.5f, 2.0f));
    ASSERT_TRUE(above);
    EXPECT_NEAR(above->x, 1.0f, 1e-3f);
    EXPECT_NEAR(above->y, 0.0f, 0.15f);
    EXPECT_NEAR(above->z, 2.0f, 1e-3f);
    // Off the ground (in the water) the nearest point is on the edge, one radius
    // in (and the rounding to whole cells).
    auto off = mesh().nearestPoint(Vec3(40.0f, 0.0f, 0.0f));
    ASSERT_TRUE(off);
    EXPECT_GT(off->x, 9.0f);
    // The ground ends at x = 10, and less the radius of 0.5 that leaves 9.5 at most.
    EXPECT_LE(off->x, 9.5f);
    EXPECT_NEAR(off->z, 0.0f, 0.25f);
}

TEST_F(NavTest, ObstacleIsCutOutGrownByTheRadius) {
    ground(20.0f);
    obstacle("Rock", Vec3(0.0f), Vec3(4.0f, 2.0f, 4.0f));
    ASSERT_TRUE(mesh().bake());
    // Asks from inside the rock, so the answer has to move out to the edge of the hole.
    auto p = mesh().nearestPoint(Vec3(0.5f, 0.0f, 0.2f));
    ASSERT_TRUE(p);
    // Outside the box grown by the agent radius (half a cell of rounding allowed).
    EXPECT_FALSE(insideBox(*p, Vec3(0.0f), Vec3(2.0f + 0.5f - 0.1f)));
    // Half the rock is 2 and the radius 0.5, so the edge lies near 2.5. The two checks together
    // accept 2.4 to 2.85, so the hole may be neither too small nor too large.
    EXPECT_LT(std::max(std::abs(p->x), std::abs(p->z)), 2.0f + 0.5f + 0.35f);
}

TEST_F(NavTest, RotatedAndRaisedGroundBakesWhereItIs) {
    SceneObject& deck = world.create("Deck");
    deck.transform().setPosition(Vec3(30.0f, 1.0f, 0.0f));
    deck.transform().setRotation(glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0)));
    deck.addComponent<NavGeometry>(NavShape::Box, Vec3(8.0f, 0.4f, 8.0f), NavArea::Walkable);
    ASSERT_TRUE(mesh().bake());
    auto p = mesh().nearestPoint(Vec3(30.0f, 1.2f, 0.0f));
    ASSERT_TRUE(p);
    // The box is 0.4 high and centred at y = 1, so its top, where agents walk, is at 1.2.
    EXPECT_NEAR(p->y, 1.2f, 0.15f);
    // A corner of the unrotated square lies outside the rotated one.
    auto corner = mesh().nearestPoint(Vec3(33.8f, 1.2f, 3.8f));
    ASSERT_TRUE(corner);
    // Turned by 45 degrees, the square reaches only 4 units this way, while the point is 3.8 x
    // 1.414 = 5.4 from the centre. Unturned, the mesh would end at 3.5 on each axis, about 0.4
    // from the point, and the check would fail.
    EXPECT_GT(glm::length(*corner - Vec3(33.8f, 1.2f, 3.8f)), 1.0f);
}

TEST_F(NavTest, PathGoesAroundAWall) {
    ground(20.0f);
    obstacle("Wall", Vec3(0.0f), Vec3(1.0f, 2.0f, 12.0f));
    ASSERT_TRUE(mesh().bake());
    std::vector<Vec3> corners;
    EXPECT_EQ(mesh().findPath(Vec3(-5, 0, 0), Vec3(5, 0, 0), corners), NavPathStatus::Complete);
    // Start, at least one turn and the goal. It asserts because front() and back() need a list
    // that is not empty.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(corners.front().x, -5.0f, 1e-3f);
    EXPECT_NEAR(corners.back().x, 5.0f, 1e-3f);
    // Skips the start and the goal, which lie at z = 0. Every turn between them must be beyond the
    // wall's end at z = 6 or -6.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        EXPECT_GT(std::abs(corners[i].z), 6.0f) << "corner " << i << " is not past the wall's end";
    }
}

TEST_F(NavTest, PathToACutOffIslandIsPartial) {
    ground(20.0f);
    SceneObject& island = world.create("Island");
    island.transform().setPosition(Vec3(30.0f, 0.0f, 0.0f));
    island.addComponent<NavGeometry>(NavShape::Plane, Vec3(6.0f, 0.0f, 6.0f), NavArea::Walkable);
    ASSERT_TRUE(mesh().bake());
    std::vector<Vec3> corners;
    EXPECT_EQ(mesh().findPath(Vec3(0, 0, 0), Vec3(30, 0, 0), corners), NavPathStatus::Partial);
    ASSERT_FALSE(corners.empty());
    // The island starts at x = 27 and the ground ends at 10. The partial path has to stop on the
    // side it started from.
    EXPECT_LT(corners.back().x, 10.0f);
}

TEST_F(NavTest, QueriesWithoutAMeshAnswerNothing) {
    // Filled beforehand, to show that a failed findPath empties the list instead of leaving old
    // corners in it.
    std::vector<Vec3> corners{Vec3(1.0f)};
    EXPECT_FALSE(mesh().baked());
    EXPECT_FALSE(mesh().nearestPoint(Vec3(0.0f)));
    EXPECT_EQ(mesh().findPath(Vec3(0.0f), Vec3(1.0f), corners), NavPathStatus::Invalid);
    EXPECT_TRUE(corners.empty());
}

// One bad setting and the text the error must contain. withGround is false where the missing
// ground is itself the reason.
struct RefusedCase {
    const char* name;
    std::function<void(NavBakeSettings&)> change;
    bool withGround;
    const char* expected;
};

TEST_F(NavTest, RefusedBakesNameTheReasonAndLeaveNoMesh) {
    const RefusedCase cases[] = {
        {"no geometry", [](NavBakeSettings&) {}, false, "nothing walkable"},
        {"zero cell", [](NavBakeSettings& s) { s.cellSize = 0.0f; }, true, "cellSize"},
        {"nan height", [](NavBakeSettings& s) { s.agentHeight = std::nanf(""); }, true,
         "agentHeight"},
        {"steep", [](NavBakeSettings& s) { s.maxSlope = 90.0f; }, true, "maxSlope"},
        {"tiny cell", [](NavBakeSettings& s) { s.cellSize = 0.001f; }, true, "cellSize: 0.001"},
        {"fat agent", [](NavBakeSettings& s) { s.agentRadius = 11.0f; }, true, "agentRadius"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the ground of the case before. The frame that follows lets the removal take
        // effect.
        for (auto* g : world.findAll<NavGeometry>()) {
            world.destroy(&g->object());
        }
        frame();
        if (c.withGround) {
            ground(20.0f);
            // A good bake first, so that the refused one has a mesh to remove and cannot pass just
            // because none was there.
            ASSERT_TRUE(mesh().bake());
        }
        NavBakeSettings s;
        c.change(s);
        LogCapture log;
        EXPECT_FALSE(mesh().bake(s));
        EXPECT_FALSE(mesh().baked());
        EXPECT_TRUE(log.contains(LogLevel::Error, c.expected));
    }
}

} // namespace

namespace {

TEST_F(NavTest, SurfaceBakesOnlyTheGeometryOfItsOwnScene) {
    ground(20.0f);
    int first = world.activeGroup();
    // A scene loading beside this one, with its own ground far away.
    int other = world.createGroup();
    // The second group must differ from the active one, or both grounds would belong to the same
    // scene.
    if (other == first) {
        other = world.createGroup();
    }
    world.setActiveGroup(other);
    SceneObject& far = world.create("Far Ground");
    far.transform().setPosition(Vec3(100.0f, 0.0f, 0.0f));
    far.addComponent<NavGeometry>(NavShape::Plane, Vec3(20.0f, 0.0f, 20.0f), NavArea::Walkable);
    // Switched back before the surface is created, so that it belongs to the first scene, like the
    // near ground.
    world.setActiveGroup(first);
    world.create("Surface").addComponent<NavSurface>();
    auto p = mesh().nearestPoint(Vec3(100.0f, 0.0f, 0.0f));
    ASSERT_TRUE(p);
    // Had the far ground been baked too, the nearest point would be at x = 100, right where the
    // query is.
    EXPECT_LT(p->x, 10.0f);
    // Baking everything takes both.
    ASSERT_TRUE(mesh().bake());
    p = mesh().nearestPoint(Vec3(100.0f, 0.0f, 0.0f));
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 100.0f, 1e-3f);
}

} // namespace
