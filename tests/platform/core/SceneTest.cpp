// Scene registry, synchronous and asynchronous loads, objects kept across loads.
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Registers two small scenes and checks how loading swaps them, at once or over several frames.
// Scene A builds one object and scene B three, each with an Alive component whose hooks raise and
// lower liveCount. The tests read that count to tell how many such objects are created and not yet
// torn down, beside weak references and the name of the active scene. The count is global, so the
// fixture sets it to zero before each test.
int liveCount = 0;
struct Alive : Behaviour {
    PLATFORM_COMPONENT(Alive)
public:
    void onCreate() override { ++liveCount; }
    void onTeardown() override { --liveCount; }
};

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        liveCount = 0;
        scenes.add("A", [](World& w) { w.create("a").addComponent<Alive>(); });
        // The list of steps gives loadAsync pieces to spread over frames; load runs all three
        // within its call.
        scenes.add("B", std::vector<SceneManager::Step>{
                            [](World& w) { w.create("b1").addComponent<Alive>(); },
                            [](World& w) { w.create("b2").addComponent<Alive>(); },
                            [](World& w) { w.create("b3").addComponent<Alive>(); },
                        });
    }
    void frame() { loop.runFrame(1.0 / 60.0); }

    World world;
    FrameLoop loop{world};
    SceneManager& scenes = world.system<SceneManager>();
};

TEST_F(SceneTest, BuildIndexIsTheOrderOfRegistration) {
    EXPECT_EQ(scenes.indexOf("A"), 0);
    EXPECT_EQ(scenes.indexOf("B"), 1);
    EXPECT_EQ(scenes.indexOf("C"), -1);
    // The capture must exist before the refused add, or the error would be logged unseen.
    LogCapture capture;
    EXPECT_EQ(scenes.add("A", [](World&) {}), -1);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "\"A\""));
}

TEST_F(SceneTest, SynchronousLoadReplacesTheSceneWithinTheCall) {
    scenes.load("A");
    EXPECT_EQ(scenes.activeSceneName(), "A");
    EXPECT_EQ(liveCount, 1);
    Ref<SceneObject> a(world.roots(world.activeGroup()).at(0));
    scenes.load("B");
    EXPECT_EQ(scenes.activeSceneName(), "B");
    EXPECT_FALSE(a);
    EXPECT_EQ(liveCount, 3);
    // Destroyed objects are freed at the end of a frame, so the object count is read after one.
    frame();
    EXPECT_EQ(world.objectCount(), 3u);
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndTheCurrentOneStays) {
    scenes.load("A");
    LogCapture capture;
    EXPECT_FALSE(scenes.load("Nope"));
    EXPECT_EQ(scenes.loadAsync("Nope"), nullptr);
    // Only indexes 0 and 1 are registered.
    EXPECT_EQ(scenes.loadAsync(7), nullptr);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Nope"));
    EXPECT_EQ(scenes.activeSceneName(), "A");
    EXPECT_EQ(liveCount, 1);
}

TEST_F(SceneTest, AsynchronousLoadBuildsOverSeveralFramesWithRisingProgress) {
    scenes.load("A");
    auto op = scenes.loadAsync(1);
    ASSERT_NE(op, nullptr);
    float last = op->progress();
    int framesTaken = 0;
    // The limit of 100 frames ends the loop if the load never finishes.
    while (!op->isDone() && framesTaken < 100) {
        frame();
        ++framesTaken;
        EXPECT_GE(op->progress(), last);
        last = op->progress();
        if (!op->isDone()) {
            EXPECT_LT(op->progress(), 1.0f);
            EXPECT_EQ(scenes.activeSceneName(), "A") << "the old scene stays until the switch";
            EXPECT_EQ(liveCount, 1) << "objects of the loading scene are not alive yet";
            EXPECT_EQ(world.findAll<Alive>().size(), 1u);
        }
    }
    // Scene B has three steps, so a load spread over frames takes at least three.
    EXPECT_GE(framesTaken, 3);
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(scenes.activeSceneName(), "B");
    EXPECT_EQ(liveCount, 3);
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsSurvive) {
    scenes.load("A");
    auto& keeper = world.create("keeper");
    keeper.addComponent<Alive>();
    world.keepAcrossLoads(keeper);
    Ref<SceneObject> ref(keeper);
    scenes.load("B");
    frame();
    EXPECT_TRUE(ref);
    // The keeper and B's three objects; A's own object is gone. Loading A again leaves the keeper
    // and one, so 2.
    EXPECT_EQ(liveCount, 4);
    scenes.load("A");
    EXPECT_TRUE(ref);
    EXPECT_EQ(liveCount, 2);
}

TEST_F(SceneTest, LoadFromInsideAHookIsSafe) {
    struct Loader : Behaviour {
        PLATFORM_COMPONENT(Loader)
    public:
        // Replaces the scene that holds this behaviour while its own hook is still running.
        void onFrame() override { world().system<SceneManager>().load("B"); }
    };
    scenes.add("L", [](World& w) { w.create("loader").addComponent<Loader>(); });
    scenes.load("L");
    frame();
    EXPECT_EQ(scenes.activeSceneName(), "B");
    frame();
    // Loader does not count itself, so the 3 are B's objects alone.
    EXPECT_EQ(liveCount, 3);
}

} // namespace
