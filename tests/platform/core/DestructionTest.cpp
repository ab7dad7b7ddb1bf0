// Deferred destruction, teardown order and weak references.
#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Points at the log of the running test and is null outside one, so Tracker checks it before it
// writes.
std::vector<std::string>* journal = nullptr;

class Tracker : public Behaviour {
    PLATFORM_COMPONENT(Tracker)
public:
    std::string label;
    // When set, the object is destroyed from inside this tracker's next frame hook. The reference
    // is then reset, so the request is made once.
    Ref<SceneObject> destroyInFrame;
    void onFrame() override {
        if (journal) {
            journal->push_back(label + ":frame");
        }
        if (destroyInFrame) {
            world().destroy(destroyInFrame.get());
            destroyInFrame.reset();
        }
    }
    void onTeardown() override {
        if (journal) {
            journal->push_back(label + ":teardown");
        }
    }
};

class DestructionTest : public ::testing::Test {
protected:
    DestructionTest() { journal = &log; }
    // Runs before the members are destroyed, so hooks that fire while the world goes away find no
    // journal and write nothing.
    ~DestructionTest() override { journal = nullptr; }
    void frame() { loop.runFrame(1.0 / 60.0); }
    Tracker& tracked(SceneObject& o, const std::string& label) {
        // The batch holds the hooks back until this method returns, by which time the label is
        // set.
        World::HookBatch batch(world);
        auto& t = o.addComponent<Tracker>();
        t.label = label;
        return t;
    }

    std::vector<std::string> log;
    World world;
    FrameLoop loop{world};
};

TEST_F(DestructionTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto& a = world.create("a");
    auto& b = world.create("b");
    // a was created first and so runs first: its request to destroy b is made before b has had its
    // turn in the same frame.
    tracked(a, "a").destroyInFrame = &b;
    tracked(b, "b");
    Ref<SceneObject> refB(b);
    frame();
    // b still ran its frame: destruction is deferred to the end of the frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:frame", "b:frame", "b:teardown"}));
    EXPECT_FALSE(refB);
    EXPECT_EQ(refB.get(), nullptr);
}

TEST_F(DestructionTest, ReferencesStayValidUntilTheFrameEnds) {
    auto& a = world.create("a");
    Ref<SceneObject> ref(a);
    world.destroy(&a);
    // Destroying only marks the object, so until the frame ends the reference still holds and
    // destroyPending is what tells.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(a.destroyPending());
    frame();
    EXPECT_FALSE(ref);
}

TEST_F(DestructionTest, DestroyingAParentTearsDownTheWholeSubtree) {
    auto& p = world.create("p");
    auto& c = world.create("c", p.transform());
    auto& g = world.create("g", c.transform());
    tracked(p, "p");
    Ref<Tracker> child(tracked(c, "c"));
    // g carries no tracker and leaves nothing in the log, so its end is seen through this weak
    // reference.
    Ref<SceneObject> grand(g);
    world.destroy(&p);
    frame();
    // Frame entries are dropped so that only the order of the teardowns is compared, parent before
    // child.
    log.erase(std::remove_if(log.begin(), log.end(), [](auto& s) { return s.ends_with(":frame"); }),
              log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"p:teardown", "c:teardown"}));
    EXPECT_FALSE(child);
    EXPECT_FALSE(grand);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(DestructionTest, DestroyingNoneOrTwiceDoesNothing) {
    auto& a = world.create("a");
    tracked(a, "a");
    world.destroy(static_cast<SceneObject*>(nullptr));
    world.destroy(&a);
    // A second request for an object already marked adds nothing: the count below finds one
    // teardown, not two.
    world.destroy(&a);
    frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:teardown"), 1);
    Ref<SceneObject> gone;
    // An empty reference gives a null pointer, and destroying null is allowed, so callers need no
    // check of their own.
    world.destroy(gone.get());
    frame();
}

TEST_F(DestructionTest, DestroyingAComponentKeepsItsObject) {
    auto& a = world.create("a");
    auto& t = tracked(a, "a");
    Ref<Tracker> ref(t);
    world.destroy(&t);
    frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(a.getComponent<Tracker>(), nullptr);
    // Only the component goes. Its object stays in the world and is still counted.
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(DestructionTest, TeardownMayDestroyOthersInTheSameFlush) {
    struct Chain : Behaviour {
        PLATFORM_COMPONENT(Chain)
    public:
        Ref<SceneObject> next;
        // Runs while the world is already destroying a, and asks for b as well. One frame must be
        // enough for both, so the flush has to pick up requests made during it.
        void onTeardown() override { world().destroy(next.get()); }
    };
    auto& a = world.create("a");
    auto& b = world.create("b");
    {
        World::HookBatch batch(world);
        a.addComponent<Chain>().next = &b;
    }
    Ref<SceneObject> rb(b);
    world.destroy(&a);
    frame();
    EXPECT_FALSE(rb);
}

TEST_F(DestructionTest, RefToADestroyedComponentConvertsToNone) {
    auto& a = world.create("a");
    // The converted reference has to track the component by itself, since the Ref<Tracker> it came
    // from is a temporary.
    Ref<Behaviour> asBase = Ref<Tracker>(tracked(a, "a"));
    EXPECT_TRUE(asBase);
    world.destroy(&a);
    frame();
    EXPECT_FALSE(asBase);
}

} // namespace
