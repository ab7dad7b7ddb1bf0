// The UI pulse: the spring's kick on enable, its bounds, the breathing rest
// scale and its clock (game or real time).
#include "game/UIBlob.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Steps a UIBlob through frames of 1/60 s and checks the scale it gives its RectTransform. A
// spring moves padScale towards normalScale, with padScaleSpeed as its velocity; normalScale rests
// at 1 or swings around it when alwaysPulse is set. Tests set the clock or a kick first, run
// frames, then read the blob's fields or the transform.
class BattleUIBlobTest : public ::testing::Test {
protected:
    UIBlob& make(bool jump, bool pulse = false, bool unscaled = false) {
        // Hooks wait until the batch ends, so enabling already sees the fields set below,
        // jumpOnEnable among them.
        platform::World::HookBatch batch(world);
        auto& o = world.create("Panel");
        // A second make() redirects scale() to the newer panel.
        rect = &platform::RectTransform::ensure(o);
        auto& blob = o.addComponent<UIBlob>();
        blob.rectTransform = rect;
        blob.jumpOnEnable = jump;
        blob.alwaysPulse = pulse;
        blob.unscaledTime = unscaled;
        return blob;
    }
    void frame() { loop.runFrame(1.0 / 60.0); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    float scale() const { return rect->localScale().x; }

    platform::World world;
    platform::FrameLoop loop{world};
    platform::RectTransform* rect = nullptr;
};

TEST_F(BattleUIBlobTest, KickOnEnableSwingsAndSettlesAtOne) {
    UIBlob& blob = make(true);
    frame();
    EXPECT_NEAR(blob.padScaleSpeed, 8.0f, 1e-5f);
    // The kick of 10 is damped to 8 before it moves the scale, hence 8/60.
    EXPECT_NEAR(scale(), 1.0f + 8.0f / 60.0f, 1e-4f);
    float lowest = scale();
    for (int i = 0; i < 600; ++i) {
        frame();
        lowest = std::min(lowest, scale());
    }
    EXPECT_LT(lowest, 1.0f) << "the spring swings back below its rest";
    // Wider than the tolerance for padScale, because differences within 0.001 are not written to
    // the transform.
    EXPECT_NEAR(scale(), 1.0f, 0.0015f);
    EXPECT_NEAR(blob.padScale, 1.0f, 1e-3f);
}

TEST_F(BattleUIBlobTest, ScaleStaysWithinBoundsWhateverTheKick) {
    UIBlob& blob = make(false);
    // 1000/60 is a step of about 16.7, far past the bounds.
    for (float kick : {1000.0f, -1000.0f}) {
        blob.padScaleSpeed = kick;
        for (int i = 0; i < 120; ++i) {
            frame();
            ASSERT_GE(blob.padScale, 0.75f);
            ASSERT_LE(blob.padScale, 1.25f);
        }
    }
}

TEST_F(BattleUIBlobTest, EnableResetsTheSpring) {
    UIBlob& blob = make(true);
    frames(10);
    blob.object().setActive(false);
    blob.object().setActive(true);
    EXPECT_EQ(blob.padScale, 1.0f);
    EXPECT_EQ(blob.normalScale, 1.0f);
    // No frame has run since enabling, so the kick is still undamped.
    EXPECT_EQ(blob.padScaleSpeed, 10.0f);
}

TEST_F(BattleUIBlobTest, PulseBreathesBetween99And101PercentOver2Pi) {
    UIBlob& blob = make(false, true);
    float lo = 2.0f, hi = 0.0f;
    // 376 frames, just under a full turn, pass both extremes of the sine.
    const int period = static_cast<int>(2.0 * 3.14159265 * 60.0);
    for (int i = 0; i < period; ++i) {
        frame();
        lo = std::min(lo, blob.normalScale);
        hi = std::max(hi, blob.normalScale);
    }
    EXPECT_NEAR(lo, 0.99f, 1e-3f);
    EXPECT_NEAR(hi, 1.01f, 1e-3f);
    const double t = world.time().time();
    EXPECT_NEAR(blob.normalScale, 1.0f + 0.01f * static_cast<float>(std::sin(t)), 1e-5f);
}

TEST_F(BattleUIBlobTest, PausedGameFreezesTheScaleUnlessOnRealTime) {
    UIBlob& paused = make(true);
    world.time().setTimeScale(0.0f);
    frame();
    EXPECT_EQ(paused.padScale, 1.0f) << "no game time, no movement";
    // The same 8 as in a running game: damping goes by frames, not by game time.
    EXPECT_NEAR(paused.padScaleSpeed, 8.0f, 1e-5f) << "the velocity still changes";

    UIBlob& live = make(true, false, true);
    frame();
    EXPECT_GT(live.padScale, 1.1f);
}

TEST_F(BattleUIBlobTest, RestingElementIsNotRewrittenForTinyDifferences) {
    make(false);
    rect->setLocalScale(platform::Vec3(1.0005f, 1.0005f, 1.0f));
    frame();
    EXPECT_EQ(scale(), 1.0005f) << "within 0.001 of the spring: left alone";
    rect->setLocalScale(platform::Vec3(1.01f, 1.01f, 1.0f));
    frame();
    EXPECT_EQ(rect->localScale(), platform::Vec3(1.0f, 1.0f, 1.0f));
}

TEST_F(BattleUIBlobTest, PulseOnRealTimeKeepsBreathingWhilePaused) {
    UIBlob& blob = make(false, true, true);
    world.time().setTimeScale(0.0f);
    frames(30);
    // Thirty frames are 0.5 s of real time.
    EXPECT_NEAR(blob.normalScale, 1.0f + 0.01f * std::sin(0.5f), 1e-4f);
    EXPECT_GT(blob.padScale, 1.0f) << "the spring follows the rest scale";
}

} // namespace
