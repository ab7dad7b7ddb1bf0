// Transforms: world and local values through parents, re-parenting, sibling order; lookups.
#include "platform/core/Math.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Builds small object trees and checks positions, rotation, parenting, sibling order, activity and
// component lookup through them. Vectors are compared for each axis within 1e-4, since rotation
// leaves rounding errors. Marker carries only an id, by which the lookup test tells which object's
// component was found.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Marker : Component {
    PLATFORM_COMPONENT(Marker)
public:
    int id = 0;
};

TEST(TransformTest, WorldValuesComposeParentPositionRotationAndScale) {
    World world;
    auto& p = world.create("p");
    p.transform().setPosition({10, 0, 0});
    p.transform().setRotation(math::angleAxis(90, {0, 1, 0}));
    p.transform().setLocalScale(Vec3(2));
    auto& c = world.create("c", p.transform());
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by the parent
    // to (12, 0, 0).
    c.transform().setLocalPosition({0, 0, 1});
    // Turning +z by 90 degrees about y gives +x (left-handed, y up).
    expectNear(c.transform().position(), {12, 0, 0});
    expectNear(c.transform().forward(), {1, 0, 0});
    // Setting a world position runs the chain backwards: (10, 4, 0) less the parent's (10, 0, 0)
    // is (0, 4, 0), which the turn about y leaves alone and the scale of 2 halves.
    c.transform().setPosition({10, 4, 0});
    expectNear(c.transform().localPosition(), {0, 2, 0});
}

TEST(TransformTest, ReparentKeepsWorldValuesWhenAsked) {
    World world;
    auto& a = world.create("a");
    a.transform().setPosition({5, 0, 0});
    auto& b = world.create("b");
    b.transform().setPosition({1, 1, 1});
    // By default the world position is kept and the local one recomputed: (1, 1, 1) less (5, 0, 0)
    // is (-4, 1, 1).
    b.transform().setParent(&a.transform());
    expectNear(b.transform().position(), {1, 1, 1});
    expectNear(b.transform().localPosition(), {-4, 1, 1});
    // With false the local values stay as they are, so (-4, 1, 1) becomes the world position.
    b.transform().setParent(nullptr, false);
    expectNear(b.transform().position(), {-4, 1, 1});
}

TEST(TransformTest, SiblingOrderCanBeChanged) {
    World world;
    auto& p = world.create("p");
    auto& a = world.create("a", p.transform());
    auto& b = world.create("b", p.transform());
    auto& c = world.create("c", p.transform());
    EXPECT_EQ(b.transform().siblingIndex(), 1);
    c.transform().setAsFirstSibling();
    EXPECT_EQ(&p.transform().child(0), &c.transform());
    // The order goes from a, b, c to c, a, b and now to c, b, a.
    a.transform().setAsLastSibling();
    EXPECT_EQ(&p.transform().child(2), &a.transform());
    EXPECT_EQ(p.transform().find("b"), &b.transform());
    EXPECT_EQ(p.transform().find("zz"), nullptr);
}

TEST(TransformTest, DeactivatingAParentDeactivatesTheSubtreeInHierarchyOnly) {
    World world;
    auto& p = world.create("p");
    auto& c = world.create("c", p.transform());
    p.setActive(false);
    EXPECT_TRUE(c.activeSelf());
    EXPECT_FALSE(c.activeInHierarchy());
    // The child's own flag was never cleared, so leaving the inactive parent is enough to make it
    // active again.
    c.transform().setParent(nullptr);
    EXPECT_TRUE(c.activeInHierarchy());
}

TEST(TransformTest, ComponentLookupOnObjectChildrenAndParents) {
    World world;
    auto& root = world.create("root");
    auto& mid = world.create("mid", root.transform());
    auto& leaf = world.create("leaf", mid.transform());
    auto& hidden = world.create("hidden", root.transform());
    root.addComponent<Marker>().id = 1;
    hidden.addComponent<Marker>().id = 3;
    leaf.addComponent<Marker>().id = 2;
    hidden.setActive(false);
    // The search upwards starts at the object itself: leaf finds its own 2, while mid has no
    // marker and goes on to root's 1.
    EXPECT_EQ(leaf.getComponentInParent<Marker>()->id, 2);
    EXPECT_EQ(mid.getComponentInParent<Marker>()->id, 1);
    EXPECT_EQ(mid.getComponentInChildren<Marker>()->id, 2);
    std::vector<Marker*> all;
    root.getComponentsInChildren<Marker>(all);
    EXPECT_EQ(all.size(), 2u) << "inactive children are skipped";
    // Emptied so that the next count holds only what the second call finds.
    all.clear();
    root.getComponentsInChildren<Marker>(all, true);
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(world.findFirst<Marker>()->id, 1);
}

TEST(TransformTest, KeptObjectsSurviveTearingDownTheirScene) {
    World world;
    auto& kept = world.create("kept");
    auto& child = world.create("child", kept.transform());
    auto& gone = world.create("gone");
    world.keepAcrossLoads(child); // marks its root
    Ref<SceneObject> rk(kept), rg(gone);
    world.tearDownGroup(world.activeGroup());
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rg);
}

} // namespace
