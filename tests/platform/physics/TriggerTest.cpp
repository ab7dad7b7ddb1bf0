// Sensor enters through real frames: boats crossing, objects created or
// activated inside a trigger, layers, bodiless pairs, deactivation and destruction.
#include "PhysicsFixture.h"
#include "platform/core/Math.h"

using namespace physics_test;

namespace {

using Names = std::vector<std::string>;

TEST_F(PhysicsTest, BoatsCrossingHeadOnEachGetOneEnter) {
    SceneObject& a = boat("a", Vec3(-5, 0, 0));
    SceneObject& b = boat("b", Vec3(5, 0, 0));
    a.addComponent<Mover>().target = Vec3(5, 0, 0);
    b.addComponent<Mover>().target = Vec3(-5, 0, 0);
    // 10 units at a closing speed of 16 per second: they pass each other within a second.
    frame(100);
    EXPECT_EQ(a.transform().position(), Vec3(5, 0, 0));
    EXPECT_EQ(rec(a).sensors, Names{"b"});
    EXPECT_EQ(rec(b).sensors, Names{"a"});
}

// Hundreds of boats on a lattice, each overlapping the four next to it: every
// boat hears each neighbour once, in the order the pairs were registered (the
// pair with the earliest boat first), and nothing more while they stay put.
TEST_F(PhysicsTest, CrowdedBoatsHearEachNeighbourOnceInRegistrationOrder) {
    constexpr int kSide = 20;
    std::vector<SceneObject*> boats;
    for (int k = 0; k < kSide * kSide; ++k) {
        const Vec3 at(0.5f * static_cast<float>(k % kSide), 0,
                      0.5f * static_cast<float>(k / kSide));
        boats.push_back(&boat("b" + std::to_string(k), at));
    }
    auto neighbours = [&](int k) {
        Names out;
        for (int j : {k - kSide, k - 1, k + 1, k + kSide}) {
            const bool sameRow = j / kSide == k / kSide;
            if (j >= 0 && j < kSide * kSide && (j == k - kSide || j == k + kSide || sameRow)) {
                out.push_back("b" + std::to_string(j));
            }
        }
        return out;
    };
    frame();
    for (int k = 0; k < kSide * kSide; ++k) {
        ASSERT_EQ(rec(*boats[static_cast<std::size_t>(k)]).sensors, neighbours(k)) << "boat " << k;
    }
    frame(3);
    for (int k = 0; k < kSide * kSide; ++k) {
        ASSERT_EQ(rec(*boats[static_cast<std::size_t>(k)]).sensors, neighbours(k)) << "boat " << k;
    }
}

TEST_F(PhysicsTest, BoatEnteringShipTellsBothOnceAndNothingWhileInside) {
    SceneObject& s = ship("ship", Vec3(10, 0, 0));
    SceneObject& b = boat("boat", Vec3(0, 0, 0));
    b.addComponent<Mover>().target = Vec3(10, 0, 0);
    frame(40);
    // 8.2 units to the ship's surface at 0.16 per step.
    EXPECT_TRUE(rec(s).sensors.empty());
    frame(40);
    EXPECT_EQ(rec(s).sensors, Names{"boat"});
    EXPECT_EQ(rec(b).sensors, Names{"ship"});
    frame(50);
    EXPECT_EQ(rec(s).sensors.size(), 1u);
}

TEST_F(PhysicsTest, ObjectCreatedInsideGetsItsEnterAtTheNextStep) {
    SceneObject& s = ship("ship", Vec3(0, 0, 0));
    frame(3);
    SceneObject& b = boat("boat", Vec3(0.5f, 0, 0));
    EXPECT_TRUE(rec(s).sensors.empty());
    frame();
    EXPECT_EQ(rec(s).sensors, Names{"boat"});
    EXPECT_EQ(rec(b).sensors, Names{"ship"});
}

TEST_F(PhysicsTest, ObjectsWithoutBodiesGetNothing) {
    SceneObject& a = ship("a", Vec3(0, 0, 0));
    SceneObject& b = ship("b", Vec3(1, 0, 0));
    // A solid collider without a body inside a trigger without a body: still nothing.
    SceneObject& c = world.create("c");
    c.addComponent<BoxCollider>();
    c.addComponent<Recorder>();
    frame(5);
    EXPECT_TRUE(rec(a).sensors.empty());
    EXPECT_TRUE(rec(b).sensors.empty());
    EXPECT_TRUE(rec(c).sensors.empty());
}

TEST_F(PhysicsTest, SolidBodyEnteringTriggerCounts) {
    SceneObject& s = ship("ship", Vec3(0, 0, 0));
    SceneObject& crate = world.create("crate");
    crate.transform().setPosition(Vec3(0, 0, 0.5f));
    crate.addComponent<BoxCollider>(Vec3(0.5f));
    crate.addComponent<Rigidbody>().setKinematic(true);
    crate.addComponent<Recorder>();
    frame();
    EXPECT_EQ(rec(s).sensors, Names{"crate"});
    EXPECT_EQ(rec(crate).sensors, Names{"ship"});
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhichTriggersMeet) {
    physics().setLayersCollide(8, 9, false);
    EXPECT_FALSE(physics().layersCollide(9, 8));
    EXPECT_TRUE(physics().layersCollide(8, 10));
    SceneObject& s9 = ship("s9", Vec3(0, 0, 0), 1.5f, 9);
    SceneObject& s10 = ship("s10", Vec3(20, 0, 0), 1.5f, 10);
    SceneObject& b9 = boat("b9", Vec3(0, 0, 0), 8);
    SceneObject& b10 = boat("b10", Vec3(20, 0, 0), 8);
    frame();
    EXPECT_TRUE(rec(s9).sensors.empty());
    EXPECT_TRUE(rec(b9).sensors.empty());
    EXPECT_EQ(rec(s10).sensors, Names{"b10"});
    EXPECT_EQ(rec(b10).sensors, Names{"s10"});
    // Allowed again: the pair now starts to overlap.
    physics().setLayersCollide(8, 9, true);
    frame();
    EXPECT_EQ(rec(s9).sensors, Names{"b9"});
}

TEST_F(PhysicsTest, DeactivatedObjectGetsNoEventsAndReentersWhenActivated) {
    SceneObject& s = ship("ship", Vec3(0, 0, 0));
    SceneObject& b = boat("boat", Vec3(0, 0, 0));
    frame();
    ASSERT_EQ(rec(s).sensors.size(), 1u);
    b.setActive(false);
    frame(3);
    EXPECT_EQ(rec(s).sensors.size(), 1u);
    EXPECT_EQ(physics().overlapCount(), 0u);
    // Activated already inside: the enter comes at the next step, once.
    b.setActive(true);
    frame(3);
    EXPECT_EQ(rec(s).sensors, (Names{"boat", "boat"}));
    EXPECT_EQ(rec(b).sensors, (Names{"ship", "ship"}));
}

TEST_F(PhysicsTest, DestroyedObjectMidOverlapGetsNothingMore) {
    SceneObject& s = ship("ship", Vec3(0, 0, 0));
    SceneObject& other = ship("other", Vec3(3, 0, 0));
    SceneObject& b = boat("boat", Vec3(0, 0, 0));
    frame();
    ASSERT_EQ(rec(s).sensors.size(), 1u);
    world.destroy(&b);
    frame(5);
    EXPECT_EQ(rec(s).sensors.size(), 1u);
    EXPECT_TRUE(rec(other).sensors.empty());
    EXPECT_EQ(physics().colliderCount(), 2u);
    EXPECT_EQ(physics().bodyCount(), 0u);
}

TEST_F(PhysicsTest, ObjectDeactivatedByAnEarlierHandlerHearsNothing) {
    SceneObject& s = ship("ship", Vec3(0, 0, 0));
    // The ship consumes boats as they arrive, as the game's ships do.
    rec(s).onSensor = [](Recorder&, Collider& other) { other.object().setActive(false); };
    SceneObject& b = boat("boat", Vec3(0.2f, 0, 0));
    SceneObject& b2 = boat("boat2", Vec3(-0.2f, 0, 0));
    frame();
    EXPECT_EQ(rec(s).sensors, (Names{"boat", "boat2"}));
    EXPECT_TRUE(rec(b).sensors.empty());
    EXPECT_TRUE(rec(b2).sensors.empty());
    EXPECT_FALSE(b.activeSelf());
}

TEST_F(PhysicsTest, DestroyRequestedByAHandlerStopsTheOtherSidesEvents) {
    SceneObject& s = ship("ship", Vec3(0, 0, 0));
    rec(s).onSensor = [this](Recorder&, Collider& other) { world.destroy(&other.object()); };
    int boatHeard = 0;
    SceneObject& b = boat("boat", Vec3(0.2f, 0, 0));
    rec(b).onSensor = [&boatHeard](Recorder&, Collider&) { ++boatHeard; };
    Ref<SceneObject> gone(b);
    frame();
    EXPECT_EQ(rec(s).sensors, Names{"boat"});
    EXPECT_EQ(boatHeard, 0);
    EXPECT_FALSE(gone);
}

TEST_F(PhysicsTest, ChildTriggerOfABodyTellsTheBodyObjectToo) {
    SceneObject& s = ship("ship", Vec3(0, 0, 0));
    SceneObject& root = world.create("root");
    root.addComponent<Rigidbody>().setKinematic(true);
    root.addComponent<Recorder>();
    SceneObject& child = world.create("child", root.transform());
    child.transform().setLocalPosition(Vec3(20, 0, 0));
    child.addComponent<SphereCollider>(0.3f).setTrigger(true);
    frame();
    EXPECT_TRUE(rec(s).sensors.empty());
    // The child collider is the body's: moving the body carries it into the ship.
    root.getComponent<Rigidbody>()->movePosition(Vec3(-20, 0, 0));
    frame();
    EXPECT_EQ(rec(s).sensors, Names{"child"});
    EXPECT_EQ(rec(root).sensors, Names{"ship"});
}

TEST_F(PhysicsTest, TriggersFollowMovesScalesAndParents) {
    SceneObject& s = ship("ship", Vec3(0, 0, 0), 1.0f);
    SceneObject& b = boat("boat", Vec3(10, 0, 0));
    frame();
    EXPECT_TRUE(rec(s).sensors.empty());
    // Scale: a boat sphere of 0.3 scaled by 30 reaches 9 units.
    b.transform().setLocalScale(Vec3(30.0f));
    frame();
    EXPECT_EQ(rec(s).sensors, Names{"boat"});
    b.transform().setLocalScale(Vec3(1.0f));
    frame();
    // Parent: under a carrier placed so that the boat lands on the ship.
    SceneObject& carrier = world.create("carrier");
    carrier.transform().setPosition(Vec3(-10, 0, 0));
    frame();
    b.transform().setParent(&carrier.transform(), false);
    frame();
    EXPECT_EQ(b.transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(rec(s).sensors, (Names{"boat", "boat"}));
    // Moving the ship away and back.
    s.transform().setPosition(Vec3(0, 50, 0));
    frame();
    s.transform().setPosition(Vec3(0, 0, 0));
    frame();
    EXPECT_EQ(rec(s).sensors.size(), 3u);
}

TEST_F(PhysicsTest, TriggerBelowFramesFollowsEveryChangeUpTheChain) {
    // A line-like trigger: a box on a child of a turned, scaled root, under a level.
    SceneObject& level = world.create("level");
    SceneObject& line = world.create("line", level.transform());
    line.transform().setLocalRotation(math::angleAxis(90.0f, Vec3(0, 1, 0)));
    SceneObject& cut = world.create("cut", line.transform());
    auto& box = cut.addComponent<BoxCollider>(Vec3(1.0f, 1.0f, 4.0f));
    box.setTrigger(true);
    cut.addComponent<Recorder>();
    // The box runs along world x from -2 to 2; a boat waits at each place it is sent to.
    SceneObject& b = boat("boat", Vec3(0, 0, 8));
    frame(2);
    EXPECT_TRUE(rec(b).sensors.empty());
    struct Change {
        const char* what;
        std::function<void()> apply;
        Vec3 boatAt; // where the changed box now reaches
    };
    const std::vector<Change> changes{
        {"the level moves", [&] { level.transform().setLocalPosition(Vec3(0, 0, 8)); },
         Vec3(1.5f, 0, 8)},
        {"the line turns", [&] { line.transform().setLocalRotation(kIdentity); }, Vec3(0, 0, 9.5f)},
        {"the line scales", [&] { line.transform().setLocalScale(Vec3(1, 1, 3)); },
         Vec3(0, 0, 13.5f)},
        {"the box grows", [&] { box.setSize(Vec3(1.0f, 1.0f, 8.0f)); }, Vec3(0, 0, 19.5f)},
        {"the cut moves to another parent",
         [&] { cut.transform().setParent(&level.transform(), false); }, Vec3(0, 0, 11.5f)},
    };
    std::size_t heard = 0;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Away first, so that the next meeting is a new pair.
        b.transform().setPosition(Vec3(50, 0, 50));
        frame();
        c.apply();
        b.transform().setPosition(c.boatAt);
        frame(2);
        EXPECT_EQ(rec(b).sensors.size(), ++heard) << "the boat did not meet the changed box";
        // Nothing changes: no new pair, the box stays where it is.
        frame(3);
        EXPECT_EQ(rec(b).sensors.size(), heard);
    }
}

TEST_F(PhysicsTest, TimeScaleZeroRunsNoSteps) {
    SceneObject& s = ship("ship", Vec3(1, 0, 0));
    SceneObject& b = boat("boat", Vec3(-5, 0, 0));
    b.addComponent<Mover>().target = Vec3(1, 0, 0);
    world.time().setTimeScale(0.0f);
    frame(200);
    EXPECT_EQ(b.transform().position(), Vec3(-5, 0, 0));
    EXPECT_TRUE(rec(s).sensors.empty());
    world.time().setTimeScale(1.0f);
    frame(100);
    EXPECT_EQ(rec(s).sensors, Names{"boat"});
}

TEST_F(PhysicsTest, TemplateCopiesCarryWorkingColliders) {
    SceneObject& s = ship("ship", Vec3(0, 0, 0));
    SceneObject& t = world.createTemplate("boatTemplate");
    t.addComponent<SphereCollider>(0.3f).setTrigger(true);
    t.addComponent<Rigidbody>().setKinematic(true);
    t.addComponent<Recorder>();
    frame();
    EXPECT_EQ(physics().colliderCount(), 1u);
    SceneObject& copy = world.instantiate(t, Vec3(0.5f, 0, 0), kIdentity);
    frame();
    EXPECT_EQ(rec(s).sensors, Names{"boatTemplate"});
    EXPECT_EQ(rec(copy).sensors, Names{"ship"});
    EXPECT_TRUE(rec(t).sensors.empty());
}

// Boats in one filter group on a crowded line: only pairs whose keys cross
// ever hear each other; a ship outside the group hears every boat; a filter
// changed while two colliders overlap starts their pair at the next step.
TEST_F(PhysicsTest, PairFilterDecidesWhichOverlapsGiveEvents) {
    SceneObject& s = ship("ship", Vec3(0, 0, 0), 3.0f);
    // Keys: a and b cross (5,6)/(6,5); c goes the same way as a; d is unrelated.
    struct Boat {
        const char* name;
        PairFilter filter;
    };
    const std::vector<Boat> specs{
        {"a", {1, 5, 6}}, {"b", {1, 6, 5}}, {"c", {1, 5, 6}}, {"d", {1, 7, 8}}, {"e", {2, 6, 5}}};
    std::vector<SceneObject*> boats;
    for (std::size_t k = 0; k < specs.size(); ++k) {
        SceneObject& o = boat(specs[k].name, Vec3(0.1f * static_cast<float>(k), 0, 0));
        o.getComponent<SphereCollider>()->setPairFilter(specs[k].filter);
        boats.push_back(&o);
    }
    frame(3);
    EXPECT_EQ(rec(s).sensors, (Names{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(rec(*boats[0]).sensors, (Names{"ship", "b", "e"}));
    EXPECT_EQ(rec(*boats[1]).sensors, (Names{"ship", "a", "c", "e"}));
    EXPECT_EQ(rec(*boats[2]).sensors, (Names{"ship", "b", "e"}));
    EXPECT_EQ(rec(*boats[3]).sensors, (Names{"ship", "e"}));
    EXPECT_EQ(rec(*boats[4]).sensors, (Names{"ship", "a", "b", "c", "d"}));
    // d turns onto the reverse of a's route: a, c and d now meet, once.
    boats[3]->getComponent<SphereCollider>()->setPairFilter({1, 6, 5});
    frame(3);
    EXPECT_EQ(rec(*boats[3]).sensors, (Names{"ship", "e", "a", "c"}));
    EXPECT_EQ(rec(*boats[0]).sensors, (Names{"ship", "b", "e", "d"}));
    EXPECT_EQ(rec(*boats[1]).sensors.size(), 4u) << "b and d go the same way";
    // The ship with five boats, e with four, and a and c each with b and d.
    EXPECT_EQ(physics().overlapCount(), 5u + 4u + 4u);
}

} // namespace
