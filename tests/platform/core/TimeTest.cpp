// Frame time: the clamp, the game's time scale and the run speed on top of it.
#include "platform/core/Time.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Checks how the real length of a frame becomes game time: cut to at most 1/3 s, multiplied by the
// time scale and the run speed, then spent in fixed steps of 0.02 s. Each row of the table gives
// these inputs with the expected delta and step count, and one parameterised test feeds them to a
// fresh Time.
struct TimeCase {
    const char* name;
    double realDelta;
    float timeScale;
    float runSpeed;
    float delta;
    int fixedSteps;
};

class TimeCaseTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeCaseTest, FrameTimeAndFixedSteps) {
    const TimeCase& c = GetParam();
    Time time;
    time.setTimeScale(c.timeScale);
    time.setRunSpeed(c.runSpeed);
    time.beginFrame(c.realDelta);
    EXPECT_NEAR(time.delta(), c.delta, 1e-6);
    EXPECT_NEAR(time.unscaledDelta(), c.realDelta, 1e-6);
    int steps = 0;
    while (time.beginFixedStep()) {
        time.endFixedStep();
        ++steps;
    }
    EXPECT_EQ(steps, c.fixedSteps);
}

// In the last row 1.0 is cut to 1/3 and doubled to 2/3, which holds 33 whole steps (0.66 s). The
// row names become test names, so they use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeCaseTest,
    ::testing::Values(TimeCase{"plain", 0.1, 1.0f, 1.0f, 0.1f, 5},
                      TimeCase{"clamped", 1.0, 1.0f, 1.0f, 1.0f / 3.0f, 16},
                      TimeCase{"paused", 0.1, 0.0f, 3.0f, 0.0f, 0},
                      TimeCase{"run_speed", 0.1, 1.0f, 3.0f, 0.3f, 15},
                      TimeCase{"slowed_and_sped", 0.1, 0.5f, 2.0f, 0.1f, 5},
                      TimeCase{"clamp_before_speed", 1.0, 1.0f, 2.0f, 2.0f / 3.0f, 33}),
    [](const ::testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

TEST(TimeTest, GameResettingItsScaleKeepsTheRunSpeed) {
    Time time;
    time.setRunSpeed(4.0f);
    time.setTimeScale(0.0f);
    time.setTimeScale(1.0f); // what a new level does
    time.beginFrame(0.05);
    EXPECT_NEAR(time.delta(), 0.2f, 1e-6);
    EXPECT_FLOAT_EQ(time.timeScale(), 1.0f);
}

} // namespace
