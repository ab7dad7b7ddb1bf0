// Routines: waits in game and real time, time scale, stopping by handle, destruction and
// deactivation.
#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Runs coroutines on behaviours and checks when they resume and when their frames are destroyed.
// Runner's routines append a time or a frame count to marks as they run, so a test steps the
// FrameLoop by hand and reads marks as the record of what ran. startRoutine runs the body at once
// up to its first wait, so a mark may exist before any frame. Later tests use routines that hold a
// local guard, whose destructor writes to a shared list and so shows when the coroutine frame
// went.
class Runner : public Behaviour {
    PLATFORM_COMPONENT(Runner)
public:
    std::vector<double> marks;

    // The mark is taken after the wait, so it holds the time of the frame that resumed the
    // routine, not the time at which the wait fell due.
    Routine waitGame(double seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await WaitSeconds{seconds};
            marks.push_back(world().time().time());
        }
    }
    Routine waitReal(double seconds) {
        co_await WaitRealSeconds{seconds};
        marks.push_back(world().time().unscaledTime());
    }
    // Marks before it waits, so the first mark is written inside startRoutine. The loop has no
    // exit: the routine ends only by being stopped.
    Routine everyFrame() {
        while (true) {
            marks.push_back(static_cast<double>(world().time().frameCount()));
            co_await NextFrame{};
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // 0.1 s stays below the frame clamp of 1/3 s, so at time scale 1 n frames are n tenths
            // of a second of game time.
            loop.runFrame(0.1);
        }
    }
    // Declared first because loop and runner are initialised from it, and members are built in the
    // order of declaration.
    World world;
    FrameLoop loop{world};
    Runner& runner = world.create("r").addComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
    runner.startRoutine(runner.everyFrame());
    EXPECT_EQ(runner.marks.size(), 1u);
    frames(3);
    EXPECT_EQ(runner.marks.size(), 4u);
}

TEST_F(RoutineTest, WaitResumesInTheFirstFrameWithEnoughGameTime) {
    runner.startRoutine(runner.waitGame(0.25, 2));
    frames(2);
    EXPECT_TRUE(runner.marks.empty());
    frames(1);
    ASSERT_EQ(runner.marks.size(), 1u);
    EXPECT_NEAR(runner.marks[0], 0.3, 1e-6);
    frames(3);
    ASSERT_EQ(runner.marks.size(), 2u);
    // The second wait counts from the resumption at 0.3, not from the 0.25 that was asked for: it
    // falls due at 0.55 and is first reached at 0.6.
    EXPECT_NEAR(runner.marks[1], 0.6, 1e-6);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
    world.time().setTimeScale(0.0f);
    runner.startRoutine(runner.waitGame(0.1, 1));
    runner.startRoutine(runner.waitReal(0.15));
    frames(10);
    ASSERT_EQ(runner.marks.size(), 1u) << "only the real-time wait resumed";
    // 0.15 s of real time is first reached in the second frame, at 0.2, while game time stands
    // still.
    EXPECT_NEAR(runner.marks[0], 0.2, 1e-6);
    world.time().setTimeScale(1.0f);
    // The frozen wait still needs its whole 0.1 s, which this one frame supplies.
    frames(1);
    EXPECT_EQ(runner.marks.size(), 2u);
}

TEST_F(RoutineTest, FrameTimeIsClampedBeforeScaling) {
    world.time().setTimeScale(2.0f);
    loop.runFrame(5.0);
    // 5.0 is cut to 1/3 and then doubled. Scaling first would give 10, cut to 1/3. The unscaled
    // delta keeps the full 5.0.
    EXPECT_NEAR(world.time().delta(), 2.0 / 3.0, 1e-6);
    EXPECT_NEAR(world.time().unscaledDelta(), 5.0, 1e-6);
}

TEST_F(RoutineTest, StopByHandleStopsOnlyThatRoutine) {
    auto a = runner.startRoutine(runner.everyFrame());
    runner.startRoutine(runner.waitGame(0.1, 100));
    runner.stopRoutine(a);
    // Drops the mark that everyFrame wrote when it started, so the three counted below come from
    // waitGame alone, one for each 0.1 s frame.
    runner.marks.clear();
    frames(3);
    EXPECT_EQ(runner.marks.size(), 3u) << "the game-time routine still runs";
    runner.stopAllRoutines();
    frames(3);
    EXPECT_EQ(runner.marks.size(), 3u);
    EXPECT_EQ(world.runningRoutines(), 0u);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutines) {
    runner.startRoutine(runner.everyFrame());
    runner.object().setActive(false);
    runner.marks.clear();
    frames(2);
    runner.object().setActive(true);
    frames(2);
    EXPECT_TRUE(runner.marks.empty()) << "reactivation does not restart stopped routines";

    auto& other = world.create("o").addComponent<Runner>();
    other.startRoutine(other.everyFrame());
    world.destroy(&other.object());
    frames(3);
    EXPECT_EQ(world.runningRoutines(), 0u);
}

TEST_F(RoutineTest, RoutineOnAnInactiveObjectDoesNotStart) {
    runner.object().setActive(false);
    EXPECT_FALSE(runner.startRoutine(runner.everyFrame()));
    // A started routine would have marked at once, so an empty list shows that the body was not
    // entered.
    EXPECT_TRUE(runner.marks.empty());
}

TEST_F(RoutineTest, RoutineMayStopItselfAndDestroyItsOwner) {
    struct Self : Behaviour {
        PLATFORM_COMPONENT(Self)
    public:
        int steps = 0;
        Routine run() {
            co_await NextFrame{};
            ++steps;
            stopAllRoutines();
            // The routine runs on to its next co_await after this call, so its owner must stay in
            // memory until then.
            world().destroy(&object());
            co_await NextFrame{};
            ++steps;
        }
    };
    auto& s = world.create("s").addComponent<Self>();
    // Taken before the frames run, because s itself must not be used once the object is freed.
    Ref<Self> ref(s);
    s.startRoutine(s.run());
    frames(3);
    EXPECT_FALSE(ref);
}

// A local of a routine whose destructor reads its behaviour: the frame must be
// gone before the behaviour's memory is, however the routine was stopped.
class Holder : public Behaviour {
    PLATFORM_COMPONENT(Holder)
public:
    // Shared so that a test can hold its own copy and read it after the behaviour is gone.
    std::shared_ptr<std::vector<std::string>> seen = std::make_shared<std::vector<std::string>>();

    struct Guard {
        Holder* owner;
        ~Guard() { owner->seen->push_back(owner->object().name() + " frame gone"); }
    };
    // The guard lives in the coroutine frame and the loop has no exit, so its destructor can run
    // only when the frame itself is destroyed.
    Routine hold() {
        Guard guard{this};
        while (true) {
            co_await NextFrame{};
        }
    }
};

// Tries each way of stopping on a fresh Holder. Where the object stays alive, the suspended frame
// must be gone when the call returns; the two destroying cases are checked only after the next
// frame.
TEST_F(RoutineTest, StoppedRoutineFrameIsDestroyedBeforeItsOwnerIsFreed) {
    enum class How { Destroy, DestroyComponent, Deactivate, StopAll, StopOne };
    struct Case {
        const char* name;
        How how;
    };
    const Case cases[] = {
        {"destroying the object", How::Destroy},
        {"destroying the behaviour", How::DestroyComponent},
        {"deactivating the object", How::Deactivate},
        {"stopping all routines", How::StopAll},
        {"stopping the routine by handle", How::StopOne},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& h = world.create("h").addComponent<Holder>();
        // Copied before the stop, since h dangles after the two destroying cases.
        auto seen = h.seen;
        RoutineHandle handle = h.startRoutine(h.hold());
        frames(1);
        EXPECT_TRUE(seen->empty());
        switch (c.how) {
        case How::Destroy:
            world.destroy(&h.object());
            break;
        case How::DestroyComponent:
            world.destroy(&h);
            break;
        case How::Deactivate:
            h.object().setActive(false);
            EXPECT_EQ(*seen, std::vector<std::string>{"h frame gone"})
                << "at once: it is not running";
            break;
        case How::StopAll:
            h.stopAllRoutines();
            EXPECT_EQ(*seen, std::vector<std::string>{"h frame gone"});
            break;
        case How::StopOne:
            h.stopRoutine(handle);
            EXPECT_EQ(*seen, std::vector<std::string>{"h frame gone"});
            break;
        }
        // Destruction is freed at the end of this frame: the frame goes with it, not later.
        frames(1);
        EXPECT_EQ(*seen, std::vector<std::string>{"h frame gone"});
        frames(2);
        // Still one entry: the coroutine frame is destroyed once, and later frames do not touch it
        // again.
        EXPECT_EQ(seen->size(), 1u);
        EXPECT_EQ(world.runningRoutines(), 0u);
    }
}

// A routine that stops itself is still executing, so its frame cannot go at that moment. The code
// runs on to the next co_await and the frame is destroyed there, which puts "still running" before
// "gone" and leaves the last push unreached.
TEST_F(RoutineTest, RoutineStoppingItselfIsDestroyedWhenItSuspends) {
    struct Self : Behaviour {
        PLATFORM_COMPONENT(Self)
    public:
        std::shared_ptr<std::vector<std::string>> seen =
            std::make_shared<std::vector<std::string>>();
        struct Guard {
            Self* owner;
            ~Guard() { owner->seen->push_back("gone"); }
        };
        Routine run() {
            Guard guard{this};
            co_await NextFrame{};
            stopAllRoutines();
            seen->push_back("still running");
            co_await NextFrame{};
            seen->push_back("resumed after its stop");
        }
    };
    auto& s = world.create("s").addComponent<Self>();
    auto seen = s.seen;
    s.startRoutine(s.run());
    frames(1);
    EXPECT_EQ(*seen, (std::vector<std::string>{"still running", "gone"}));
    frames(2);
    EXPECT_EQ(seen->size(), 2u);
}

TEST_F(RoutineTest, RoutineDestroyingItsObjectDuringASceneTearDownIsSafe) {
    // A routine whose object is torn down while it runs (a scene unloaded from
    // inside it) finishes its step, then its frame goes before the memory does.
    auto& h = world.create("h").addComponent<Holder>();
    auto seen = h.seen;
    struct Unloader : Behaviour {
        PLATFORM_COMPONENT(Unloader)
    public:
        Routine run() {
            co_await NextFrame{};
            world().tearDownGroup(world().activeGroup());
        }
    };
    // Started before the unloader, so this routine is suspended in the same group when that group
    // is torn down.
    h.startRoutine(h.hold());
    auto& u = world.create("u").addComponent<Unloader>();
    u.startRoutine(u.run());
    frames(1);
    EXPECT_EQ(*seen, std::vector<std::string>{"h frame gone"});
    frames(2);
    EXPECT_EQ(seen->size(), 1u);
    EXPECT_EQ(world.runningRoutines(), 0u);
}

TEST_F(RoutineTest, FixedStepsFollowTheAccumulator) {
    struct Stepper : Behaviour {
        PLATFORM_COMPONENT(Stepper)
    public:
        int steps = 0;
        float seenDelta = 0;
        void onPhysicsStep() override {
            ++steps;
            // Inside a physics step delta() answers the fixed step length, not the 1/60 s of the
            // frame.
            seenDelta = world().time().delta();
        }
    };
    auto& s = world.create("s").addComponent<Stepper>();
    for (int i = 0; i < 60; ++i) {
        // A frame of about 0.0167 s is shorter than a step of 0.02 s, so the rest is carried over
        // and some frames run no step.
        loop.runFrame(1.0 / 60.0);
    }
    EXPECT_EQ(s.steps, 50) << "one second of game time is 50 steps of 0.02 s";
    EXPECT_FLOAT_EQ(s.seenDelta, 0.02f);
    world.time().setTimeScale(0.0f);
    loop.runFrame(1.0 / 60.0);
    EXPECT_EQ(s.steps, 50);
}

} // namespace
