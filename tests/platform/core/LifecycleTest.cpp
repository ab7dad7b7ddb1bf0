// Order of lifecycle hooks for objects created at scene start, mid-frame and inactive.
#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Set only while a LifecycleTest exists. It is one pointer for the whole file, so only one such
// fixture may live at a time.
std::vector<std::string>* journal = nullptr;

class Recorder : public Behaviour {
    PLATFORM_COMPONENT(Recorder)
public:
    // Still empty if a hook runs before the test sets it; the entry then reads ":create".
    std::string label;
    // Runs once, in the next onFrame, and is then cleared. The "frame" entry is written first, so
    // whatever this does is logged after it. It may set a new function for the following frame,
    // since the old one has been moved out before the call.
    std::function<void(Recorder&)> duringFrame;

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onBegin() override { note("begin"); }
    void onFrame() override {
        note("frame");
        if (duringFrame) {
            // Emptied for sure: a moved-from std::function may keep its target.
            auto f = std::exchange(duringFrame, nullptr);
            f(*this);
        }
    }
    void onLateFrame() override { note("late"); }
    void onTeardown() override { note("teardown"); }

private:
    void note(const char* what) {
        // The fixture's destructor clears the journal before its members go, so hooks that run
        // while the world is destroyed write nothing.
        if (journal != nullptr) {
            journal->push_back(label + ":" + what);
        }
    }
};

using Log = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() { journal = &log; }
    ~LifecycleTest() override { journal = nullptr; }
    void frame() { loop.runFrame(1.0 / 60.0); }
    // The batch holds the hooks back until it ends, when this method returns. The label is set by
    // then, so even the first entry carries it; without the batch it would read ":create".
    Recorder& labelled(SceneObject& o, const std::string& label) {
        World::HookBatch batch(world);
        auto& r = o.addComponent<Recorder>();
        r.label = label;
        return r;
    }

    // Declared before the world so that it outlives it.
    Log log;
    World world;
    FrameLoop loop{world};
};

TEST_F(LifecycleTest, AddComponentOnLiveObjectRunsCreateThenEnableBeforeReturning) {
    world.create("a").addComponent<Recorder>();
    // The empty label shows that both hooks ran inside addComponent, before the caller could set
    // anything.
    EXPECT_EQ(log, (Log{":create", ":enable"}));
}

TEST_F(LifecycleTest, SceneStartRunsAllCreatesAfterBuildingThenBeginBeforeFirstFrame) {
    // The builder labels each component after adding it, which works because the hooks wait until
    // the builder has returned.
    world.system<SceneManager>().add("S", [](World& w) {
        auto& a = w.create("a");
        a.addComponent<Recorder>().label = "a";
        auto& b = w.create("b", a.transform());
        b.addComponent<Recorder>().label = "b";
        // Nothing has run yet while the scene is being built.
        EXPECT_TRUE(journal->empty());
    });
    world.system<SceneManager>().load("S");
    EXPECT_EQ(log, (Log{"a:create", "a:enable", "b:create", "b:enable"}));
    log.clear();
    frame();
    // Each phase passes over all behaviours before the next one starts: both begins, then both
    // frames, then both lates. The second frame has no begin, as that runs once.
    EXPECT_EQ(log, (Log{"a:begin", "b:begin", "a:frame", "b:frame", "a:late", "b:late"}));
    log.clear();
    frame();
    EXPECT_EQ(log, (Log{"a:frame", "b:frame", "a:late", "b:late"}));
}

TEST_F(LifecycleTest, ObjectCreatedMidFrameBeginsAndRunsFromTheNextFrame) {
    auto& a = labelled(world.create("a"), "a");
    // Adds b from inside a's own frame hook, while the loop is going through the behaviours.
    a.duringFrame = [this](Recorder&) { labelled(world.create("b"), "b"); };
    frame();
    // b is created and enabled at once, but gets no begin, frame or late in this frame. In the
    // next one "b:begin" comes before "a:frame".
    EXPECT_EQ(
        log, (Log{"a:create", "a:enable", "a:begin", "a:frame", "b:create", "b:enable", "a:late"}));
    log.clear();
    frame();
    EXPECT_EQ(log, (Log{"b:begin", "a:frame", "b:frame", "a:late", "b:late"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsCreateAtFirstActivationOnly) {
    auto& o = world.create("a");
    // Switched off before the component is added, so no hook is due when labelled returns.
    o.setActive(false);
    auto& r = labelled(o, "a");
    frame();
    EXPECT_TRUE(log.empty());
    o.setActive(true);
    EXPECT_EQ(log, (Log{"a:create", "a:enable"}));
    log.clear();
    // Off and on again before any frame has run: begin is still owed and comes once, in the next
    // frame.
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(log, (Log{"a:disable", "a:enable"})) << "onCreate runs only once";
    log.clear();
    frame();
    EXPECT_EQ(log, (Log{"a:begin", "a:frame", "a:late"}));
    (void)r;
}

TEST_F(LifecycleTest, ChildOfInactiveParentWaitsForTheParent) {
    auto& parent = world.create("p");
    parent.setActive(false);
    // The child is active itself; only its parent holds it back, so activeInHierarchy is false and
    // its hooks wait.
    auto& child = world.create("c", parent.transform());
    labelled(child, "c");
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(log.empty());
    parent.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(log, (Log{"c:create", "c:enable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsCreatedButNotEnabledNorBegun) {
    auto& o = world.create("a");
    Recorder* r = nullptr;
    {
        // The batch ends with this block, so the behaviour is already disabled when its hooks fall
        // due. Without it "a:enable" would be logged before setEnabled(false).
        World::HookBatch batch(world);
        r = &o.addComponent<Recorder>();
        r->label = "a";
        r->setEnabled(false);
    }
    // Create depends on the object being active, enable on the behaviour's own switch as well.
    // That is why create alone has run here.
    EXPECT_EQ(log, (Log{"a:create"}));
    frame();
    EXPECT_EQ(log, (Log{"a:create"}));
    // Enable runs now, begin waits for the next frame, and create is not repeated.
    r->setEnabled(true);
    frame();
    EXPECT_EQ(log, (Log{"a:create", "a:enable", "a:begin", "a:frame", "a:late"}));
}

TEST_F(LifecycleTest, BehaviourThatOverridesNoHookLeavesTheFrameLists) {
    struct Quiet : Behaviour {
        PLATFORM_COMPONENT(Quiet)
    };
    world.create("q").addComponent<Quiet>();
    auto& r = labelled(world.create("a"), "a");
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    // Dropping the quiet behaviour from the lists must not cost its neighbour a call: three
    // frames, three entries.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:frame"), 3);
    (void)r;
}

} // namespace
