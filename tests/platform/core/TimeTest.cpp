// Frame time: the clamp, the game's time scale and the run speed on top of it.
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

struct TimeCase {
    const char* name;
    double realDelta;
    float timeScale;
    float runSpeed;
    // The real time held to 1/3 s, then multiplied by both factors. In "clamp_before_speed" 1.0
    // becomes 1/3 and then 2/3; clamping last would give 1/3.
    float delta;
    // The counts fit a step of 0.02 s: 1/3 s holds 16 whole steps and 2/3 s holds 33, and the rest
    // stays below one step.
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
    // The unscaled time is not clamped: in the "clamped" row it is still 1.0.
    EXPECT_NEAR(time.unscaledDelta(), c.realDelta, 1e-6);
    int steps = 0;
    // beginFixedStep answers true while a step is due, and each such step has to be closed with
    // endFixedStep before the next is asked for.
    while (time.beginFixedStep()) {
        time.endFixedStep();
        ++steps;
    }
    EXPECT_EQ(steps, c.fixedSteps);
}

// The last argument makes the test names from the table. GoogleTest accepts only letters, digits
// and underscores there, so the row names have no spaces.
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
    // 0.05 s * scale 1 * speed 4 = 0.2 s. The run speed is kept apart from the time scale, so
    // setting the scale to 0 and back leaves it alone.
    time.beginFrame(0.05);
    EXPECT_NEAR(time.delta(), 0.2f, 1e-6);
    EXPECT_FLOAT_EQ(time.timeScale(), 1.0f);
}

// Values no caller should give, from a damaged replay or a stray
// computation: each frame still ends with a finite, bounded time.
struct WildCase {
    const char* name;
    double realDelta;
    float timeScale;
    float runSpeed;
    float fixedStep;
};

// GoogleTest finds this by argument lookup and prints the row's name; otherwise it would show the
// struct as raw bytes.
void PrintTo(const WildCase& c, std::ostream* os) {
    *os << c.name;
}

class WildTimeTest : public ::testing::TestWithParam<WildCase> {};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
constexpr float kInff = std::numeric_limits<float>::infinity();

TEST_P(WildTimeTest, EveryFrameEndsWithABoundedFiniteTime) {
    const WildCase& c = GetParam();
    Time time;
    time.setTimeScale(c.timeScale);
    time.setRunSpeed(c.runSpeed);
    time.setFixedStep(c.fixedStep);
    // With room for the rounding to float.
    const double longest =
        static_cast<double>(Time::kMaxFrameTime) * Time::kMaxScale * Time::kMaxScale * 1.000001;
    // Several frames on one Time, so that a bad value left behind in the totals or in the
    // remaining fixed time would show in a later frame.
    for (int frame = 0; frame < 3; ++frame) {
        time.beginFrame(c.realDelta);
        EXPECT_TRUE(std::isfinite(time.delta())) << "frame " << frame;
        EXPECT_GE(time.delta(), 0.0f);
        EXPECT_LE(time.delta(), longest);
        EXPECT_TRUE(std::isfinite(time.unscaledDelta()));
        EXPECT_TRUE(std::isfinite(time.time()));
        EXPECT_TRUE(std::isfinite(time.unscaledTime()));
        // The loop gives up one step past the cap, which is just enough for the check after it to
        // fail.
        int steps = 0;
        // The guard keeps a broken time layer from hanging the test itself.
        while (steps <= Time::kMaxFixedStepsPerFrame && time.beginFixedStep()) {
            // Also read between begin and end of a step, because delta may differ there; this is
            // where a wild fixed step would come through.
            EXPECT_TRUE(std::isfinite(time.delta()));
            time.endFixedStep();
            ++steps;
        }
        EXPECT_LE(steps, Time::kMaxFixedStepsPerFrame) << "frame " << frame;
    }
}

// Each row spoils one input and keeps the others ordinary, so a failure names its cause.
// "huge_both" is the exception: it tests the bound with both factors at their limit.
INSTANTIATE_TEST_SUITE_P(
    Table, WildTimeTest,
    ::testing::Values(WildCase{"nan_real_time", kNaN, 1.0f, 1.0f, Time::kFixedStep},
                      WildCase{"infinite_real_time", kInf, 1.0f, 1.0f, Time::kFixedStep},
                      WildCase{"minus_infinite_real_time", -kInf, 1.0f, 1.0f, Time::kFixedStep},
                      WildCase{"huge_real_time", 1e300, 1.0f, 1.0f, Time::kFixedStep},
                      WildCase{"nan_time_scale", 1.0 / 60, kNaNf, 1.0f, Time::kFixedStep},
                      WildCase{"infinite_time_scale", 1.0 / 60, kInff, 1.0f, Time::kFixedStep},
                      WildCase{"huge_time_scale", 1.0 / 60, 1e30f, 1.0f, Time::kFixedStep},
                      WildCase{"nan_run_speed", 1.0 / 60, 1.0f, kNaNf, Time::kFixedStep},
                      WildCase{"infinite_run_speed", 1.0 / 60, 1.0f, kInff, Time::kFixedStep},
                      WildCase{"huge_run_speed", 1.0 / 60, 1.0f, 1e30f, Time::kFixedStep},
                      WildCase{"huge_both", 1.0, 1e30f, 1e30f, Time::kFixedStep},
                      WildCase{"nan_fixed_step", 1.0 / 60, 1.0f, 1.0f, kNaNf},
                      WildCase{"tiny_fixed_step", 1.0 / 60, 1.0f, 1.0f, 1e-30f}),
    [](const ::testing::TestParamInfo<WildCase>& info) { return std::string(info.param.name); });

TEST(TimeTest, NotANumberCountsAsNothingAndHugeFactorsAreHeld) {
    Time time;
    time.setTimeScale(kNaNf);
    // Minus infinity is held at the lower end, 0, while plus infinity below is held at kMaxScale.
    // Not a number has no nearer end and counts as 0.
    time.setRunSpeed(-kInff);
    EXPECT_EQ(time.timeScale(), 0.0f);
    EXPECT_EQ(time.runSpeed(), 0.0f);
    time.setTimeScale(1e30f);
    time.setRunSpeed(kInff);
    EXPECT_EQ(time.timeScale(), Time::kMaxScale);
    EXPECT_EQ(time.runSpeed(), Time::kMaxScale);
    time.setTimeScale(1.0f);
    time.setRunSpeed(1.0f);
    time.beginFrame(kNaN);
    EXPECT_EQ(time.delta(), 0.0f);
    // Not a number added to the running total would stay in it for good, so it has to be dropped
    // before the sum.
    EXPECT_EQ(time.unscaledTime(), 0.0);
    // NaN is what the frame loop was handed, so a recording keeps it.
    EXPECT_TRUE(std::isnan(time.realDelta()));
}

TEST(TimeTest, StepsBeyondTheCapAreDroppedNotCarried) {
    Time time;
    time.setRunSpeed(Time::kMaxScale);
    // One second is clamped to 1/3 s and then multiplied by kMaxScale, which asks for more steps
    // than the cap allows.
    time.beginFrame(1.0);
    int steps = 0;
    while (time.beginFixedStep()) {
        time.endFixedStep();
        ++steps;
    }
    EXPECT_EQ(steps, Time::kMaxFixedStepsPerFrame);
    // A calm frame after it runs only its own steps.
    time.setRunSpeed(1.0f);
    time.beginFrame(0.1);
    steps = 0;
    while (time.beginFixedStep()) {
        time.endFixedStep();
        ++steps;
    }
    // 0.1 s is worth 5 steps, and a remainder smaller than a step may add a sixth. A backlog
    // carried over from the frame before would give many more.
    EXPECT_LE(steps, 6);
    EXPECT_GE(steps, 5);
}

} // namespace
