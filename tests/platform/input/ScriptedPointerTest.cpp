// The scripted pointer and the Pointer system: exact frames, taps inside one
// frame, a release and a new press inside one frame, drags in equal steps.
#include "platform/input/ScriptedPointer.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Scripts pointer input against frame numbers and checks what a reader of Pointer sees in each
// frame. A test schedules steps on the ScriptedPointer, run polls the pointer once a frame and
// stores the three flags and the position, and expectFrames compares that record with a table.
// Frames count from 0 at the first poll, and the frame given to a step is an offset from the
// current one. Down and up tell of events within one frame, while held is the state at its end, so
// all three can be true together.
struct Frame {
    bool down;
    bool held;
    bool up;
    Vec2 position;
};

// Polls the pointer frame after frame and records what a reader would see.
std::vector<Frame> run(Pointer& pointer, int frames) {
    std::vector<Frame> out;
    for (int i = 0; i < frames; ++i) {
        // Polling comes first, because it applies the steps due in this frame that the getters
        // then report.
        pointer.poll();
        out.push_back({pointer.down(), pointer.held(), pointer.up(), pointer.position()});
    }
    return out;
}

void expectFrames(const std::vector<Frame>& got, const std::vector<Frame>& want) {
    // Stops this helper on a difference in length, since the loop below indexes both lists by the
    // size of want.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(got[i].down, want[i].down);
        EXPECT_EQ(got[i].held, want[i].held);
        EXPECT_EQ(got[i].up, want[i].up);
        EXPECT_FLOAT_EQ(got[i].position.x, want[i].position.x);
        EXPECT_FLOAT_EQ(got[i].position.y, want[i].position.y);
    }
}

class ScriptedPointerTest : public ::testing::Test {
protected:
    // Declared before pointer and script, which are obtained from it in that order.
    World world;
    Pointer& pointer = world.system<Pointer>();
    ScriptedPointer& script = pointer.useSource<ScriptedPointer>();
};

TEST_F(ScriptedPointerTest, PressMoveReleaseAtExactFrames) {
    script.press({10, 20}, 1);
    script.moveTo({30, 40}, 2);
    // Frame 3 has no step of its own, so the pointer stays held at (30, 40). The release in frame
    // 4 clears held and sets up, and the position stays after it.
    script.release(4);
    expectFrames(run(pointer, 6), {
                                      {false, false, false, {0, 0}},
                                      {true, true, false, {10, 20}},
                                      {false, true, false, {30, 40}},
                                      {false, true, false, {30, 40}},
                                      {false, false, true, {30, 40}},
                                      {false, false, false, {30, 40}},
                                  });
    EXPECT_TRUE(script.idle());
}

TEST_F(ScriptedPointerTest, TapPressesAndReleasesInOneFrame) {
    // Both events fall in frame 0, so down and up are set while held is already false at its end.
    script.tap({5, 6});
    expectFrames(run(pointer, 2), {
                                      {true, false, true, {5, 6}},
                                      {false, false, false, {5, 6}},
                                  });
}

TEST_F(ScriptedPointerTest, ReleaseThenPressInOneFrameStaysHeld) {
    script.press({1, 1});
    script.release(1);
    // Scheduled after the release of the same frame, so the frame ends held at the new place, with
    // both up and down set.
    script.press({50, 60}, 1);
    expectFrames(run(pointer, 3), {
                                      {true, true, false, {1, 1}},
                                      {true, true, true, {50, 60}},
                                      {false, true, false, {50, 60}},
                                  });
}

TEST_F(ScriptedPointerTest, PressWhileHeldReportsTheMissingRelease) {
    script.press({1, 1});
    // No release was scheduled, yet frame 1 reports up beside down, so a reader that pairs presses
    // with releases stays in step.
    script.press({2, 2}, 1);
    expectFrames(run(pointer, 2), {
                                      {true, true, false, {1, 1}},
                                      {true, true, true, {2, 2}},
                                  });
}

TEST_F(ScriptedPointerTest, ReleaseWithoutPressIsIgnored) {
    script.release();
    script.moveTo({7, 8});
    expectFrames(run(pointer, 1), {{false, false, false, {7, 8}}});
}

TEST_F(ScriptedPointerTest, DragMovesInEqualStepsAndReleasesAfterArriving) {
    // Three steps over (30, 60) are (10, 20) each: the press is in frame 0, the moves in frames 1
    // to 3, and the release in frame 4, one after the arrival.
    script.drag({0, 0}, {30, 60}, 3);
    expectFrames(run(pointer, 6), {
                                      {true, true, false, {0, 0}},
                                      {false, true, false, {10, 20}},
                                      {false, true, false, {20, 40}},
                                      {false, true, false, {30, 60}},
                                      {false, false, true, {30, 60}},
                                      {false, false, false, {30, 60}},
                                  });
}

TEST_F(ScriptedPointerTest, StepsScheduledLaterCountFromTheCurrentFrame) {
    run(pointer, 5);
    EXPECT_EQ(script.frame(), 5);
    // Five polls have used up frames 0 to 4, so an offset of 2 means frame 7, the third of the
    // next three polls.
    script.press({3, 3}, 2);
    EXPECT_EQ(script.pending(), 1u);
    const auto frames = run(pointer, 3);
    EXPECT_FALSE(frames[0].down);
    EXPECT_FALSE(frames[1].down);
    EXPECT_TRUE(frames[2].down);
}

TEST_F(ScriptedPointerTest, StepsOfOneFrameApplyInSchedulingOrder) {
    // Scheduled out of frame order: the later frame's steps must not run first.
    script.release({9, 9}, 1);
    script.press({4, 4});
    script.moveTo({5, 5}, 1);
    const auto frames = run(pointer, 2);
    EXPECT_TRUE(frames[0].down);
    // Frame 1: move to 9,9 and release, then the move to 5,5 scheduled after them.
    EXPECT_TRUE(frames[1].up);
    // The release puts the pointer at 9 and the later move takes it to 5. Running the move first
    // would end at 9.
    EXPECT_FLOAT_EQ(frames[1].position.x, 5.0f);
}

TEST(PointerTest, WithoutSourceNothingIsPressed) {
    World world;
    Pointer& pointer = world.system<Pointer>();
    const auto frames = run(pointer, 3);
    for (const auto& f : frames) {
        EXPECT_FALSE(f.down || f.held || f.up);
    }
}

TEST(PointerTest, ReplacingTheSourceKeepsTheLastPosition) {
    World world;
    Pointer& pointer = world.system<Pointer>();
    pointer.useSource<ScriptedPointer>().moveTo({12, 13});
    pointer.poll();
    // The new source has no steps, so the position read after the next poll must come from what
    // the pointer itself kept.
    pointer.useSource<ScriptedPointer>();
    pointer.poll();
    EXPECT_FLOAT_EQ(pointer.position().x, 12.0f);
    EXPECT_FLOAT_EQ(pointer.position().y, 13.0f);
}

} // namespace
