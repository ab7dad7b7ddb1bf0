// State kept by the drawing components: trail points, particle plays and
// animator triggers, measured in game time.
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Time moves only through advance(), so ages and durations are exact sums of the steps given.
// Components are driven by hand: a trail samples only when it is passed in, while the particle
// effect needs nothing but the clock.
class EffectsTest : public ::testing::Test {
protected:
    // Advances game time by one frame; the trail samples as in the late-frame stage.
    void advance(double seconds, TrailRenderer* trail = nullptr) {
        // The clock moves first, so the trail stamps and expires its points with the new frame's
        // time.
        world.time().beginFrame(seconds);
        if (trail != nullptr) {
            trail->onLateFrame();
        }
    }
    World world;
};

TEST_F(EffectsTest, TrailSamplesItsPathWhileEmittingOnly) {
    auto& marker = world.create("cut marker");
    auto& trail = marker.addComponent<TrailRenderer>();
    // The steps of 0.2 and 1 units fall on either side of this spacing, and the 10 second lifetime
    // keeps expiry out of a test that lasts half a second.
    trail.minVertexDistance = 0.5f;
    trail.time = 10.0f;

    advance(0.1, &trail);
    ASSERT_EQ(trail.points().size(), 1u) << "the first sample is where the object is";
    marker.transform().setPosition({0.2f, 0, 0});
    advance(0.1, &trail);
    EXPECT_EQ(trail.points().size(), 1u) << "closer than minVertexDistance: no new point";
    marker.transform().setPosition({1, 0, 0});
    advance(0.1, &trail);
    ASSERT_EQ(trail.points().size(), 2u);
    EXPECT_EQ(trail.points().back().position, Vec3(1, 0, 0));

    trail.emitting = false;
    marker.transform().setPosition({5, 0, 0});
    advance(0.1, &trail);
    EXPECT_EQ(trail.points().size(), 2u) << "not emitting: the path is not extended";

    trail.emitting = true;
    // The object has not moved since emission stopped, but it is 4 units from the last point, so
    // the first emitting frame adds its present position.
    advance(0.1, &trail);
    EXPECT_EQ(trail.points().back().position, Vec3(5, 0, 0));
    trail.clear();
    EXPECT_TRUE(trail.points().empty());
}

TEST_F(EffectsTest, TrailPointsExpireAfterTheirTimeEvenWhenNotEmitting) {
    auto& marker = world.create("cut marker");
    auto& trail = marker.addComponent<TrailRenderer>();
    trail.time = 0.5f;
    // With no minimum spacing a sample is taken every frame, so only age limits the number of
    // points.
    trail.minVertexDistance = 0.0f;
    for (int i = 0; i < 4; ++i) {
        marker.transform().setPosition({static_cast<float>(i), 0, 0});
        advance(0.2, &trail);
    }
    // Samples at 0.2, 0.4, 0.6, 0.8: the one at 0.2 is older than 0.5 s.
    ASSERT_EQ(trail.points().size(), 3u);
    // Points are kept oldest first. At time 0.8 the ages are 0.6, 0.4, 0.2 and 0, so the point at
    // x = 0 has gone and x = 1 leads.
    EXPECT_EQ(trail.points().front().position, Vec3(1, 0, 0));
    trail.emitting = false;
    advance(0.25, &trail);
    EXPECT_EQ(trail.points().size(), 2u) << "ages 0.65, 0.45 and 0.25 s";
    // The clock reaches 1.35, making the last two points 0.75 and 0.55 seconds old, both past the
    // limit.
    advance(0.3, &trail);
    EXPECT_TRUE(trail.points().empty());
}

TEST_F(EffectsTest, TrailAgesInGameTimeAndKeepsABoundedNumberOfPoints) {
    auto& marker = world.create("cut marker");
    auto& trail = marker.addComponent<TrailRenderer>();
    trail.time = 1.0f;
    trail.minVertexDistance = 0.0f;
    advance(0.1, &trail);
    world.time().setTimeScale(0.0f);
    // At time scale 0 the 5 seconds add no game time. Had they counted, the first point would be
    // past its 1 second lifetime; instead it stays and the new sample joins it.
    advance(5.0, &trail);
    EXPECT_EQ(trail.points().size(), 2u) << "paused game time ages nothing";
    world.time().setTimeScale(1.0f);
    // A lifetime this long rules out expiry, so the loop is limited only by kMaxPoints.
    trail.time = 1e9f;
    for (std::size_t i = 0; i < TrailRenderer::kMaxPoints + 10; ++i) {
        marker.transform().setPosition({static_cast<float>(i), 0, 0});
        advance(0.01, &trail);
    }
    EXPECT_EQ(trail.points().size(), TrailRenderer::kMaxPoints);
    // The last loop index is kMaxPoints + 9, and its point is present: a full trail drops its
    // oldest points rather than refusing new ones.
    EXPECT_EQ(trail.points().back().position.x, static_cast<float>(TrailRenderer::kMaxPoints + 9));
}

TEST_F(EffectsTest, ParticleEffectCountsPlaysAndPlaysForItsDuration) {
    auto& o = world.create("explosion");
    auto& fx = o.addComponent<ParticleEffect>();
    fx.duration = 0.5f;
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(fx.playCount(), 0);
    fx.play();
    EXPECT_TRUE(fx.isPlaying());
    advance(0.3);
    EXPECT_TRUE(fx.isPlaying());
    // This play starts at 0.3, so the effect now ends at 0.8. It still runs at 0.6 and is over at
    // 0.9, whereas the first play alone would have ended at 0.5.
    fx.play();
    advance(0.3);
    EXPECT_TRUE(fx.isPlaying()) << "a second play restarts the effect";
    advance(0.3);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(fx.playCount(), 2);

    fx.loop = true;
    fx.play();
    advance(0.3);
    advance(0.3);
    advance(0.3);
    // The 0.9 seconds since play exceed the 0.5 second duration, so only looping keeps the effect
    // going.
    EXPECT_TRUE(fx.isPlaying());
    o.setActive(false);
    EXPECT_FALSE(fx.isPlaying()) << "an effect on an inactive object shows nothing";
    o.setActive(true);
    fx.stop();
    EXPECT_FALSE(fx.isPlaying());
    // The count goes up with each play() and is left alone by stop(), by deactivation and by loop
    // repeats.
    EXPECT_EQ(fx.playCount(), 3);
}

TEST_F(EffectsTest, ParticleEffectCopyKeepsSettingsButNotPlays) {
    auto& tpl = world.createTemplate("poof");
    auto& fx = tpl.addComponent<ParticleEffect>();
    fx.duration = 2.0f;
    // Instantiating from a component copies its whole object and returns the matching component of
    // the copy.
    auto& live = world.instantiate(fx, {0, 0, 0}, kIdentity);
    live.play();
    // The source is playing at this moment, so the copy shows that settings carry over while the
    // running state and play count start afresh.
    auto& again = world.instantiate(live, {0, 0, 0}, kIdentity);
    EXPECT_EQ(again.duration, 2.0f);
    EXPECT_EQ(again.playCount(), 0);
    EXPECT_FALSE(again.isPlaying());
}

TEST_F(EffectsTest, AnimatorTriggersFollowTransitionsOrWaitToBeConsumed) {
    auto& o = world.create("model");
    auto& anim = o.addComponent<Animator>();
    anim.entryState = "Idle";
    // The entries read trigger, source state, target state: Damage leads from Idle to Hit.
    anim.transitions = {{"Damage", "Idle", "Hit"}, {"Reset", "", "Idle"}};
    // With no trigger fired yet, the current state is the entry state, even though it was set
    // after the component was added.
    EXPECT_EQ(anim.currentState(), "Idle");

    anim.setTrigger("Damage");
    EXPECT_EQ(anim.currentState(), "Hit");
    EXPECT_FALSE(anim.isTriggerSet("Damage")) << "the transition consumed it";
    anim.setTrigger("Damage");
    EXPECT_EQ(anim.currentState(), "Hit") << "no transition leaves Hit on Damage";
    EXPECT_TRUE(anim.isTriggerSet("Damage"));
    anim.setTrigger("Reset");
    // Damage is still waiting here although Idle has a transition for it. Entering a state does
    // not re-evaluate waiting triggers, so the model stays in Idle.
    EXPECT_EQ(anim.currentState(), "Idle") << "an any-state transition";
    // Every setTrigger() counts, whether a transition consumed it or it was left waiting.
    EXPECT_EQ(anim.triggerCount("Damage"), 2);
    EXPECT_EQ(anim.triggerCount("Other"), 0);

    // Consuming reports whether the trigger was set and clears it, so game code acts on it once
    // and the second call returns false.
    EXPECT_TRUE(anim.consumeTrigger("Damage"));
    EXPECT_FALSE(anim.consumeTrigger("Damage"));
    anim.setTrigger("Unknown");
    anim.resetTrigger("Unknown");
    EXPECT_FALSE(anim.isTriggerSet("Unknown"));
    // Resetting a trigger that was never set must simply do nothing.
    anim.resetTrigger("never set");
}

TEST_F(EffectsTest, AnimatorInPlaybackModeEvaluatesNoTransition) {
    auto& tpl = world.createTemplate("boat");
    auto& anim = tpl.addComponent<Animator>();
    anim.transitions = {{"Damage", "", "Hit"}};
    anim.speed = 2.0f;
    auto& copy = world.instantiate(anim, {0, 0, 0}, kIdentity);
    EXPECT_EQ(copy.speed, 2.0f);
    copy.startPlayback();
    EXPECT_TRUE(copy.inPlayback());
    // During playback a trigger is recorded but moves no state, so it stays set for
    // consumeTrigger() to pick up.
    copy.setTrigger("Damage");
    EXPECT_EQ(copy.currentState(), "Idle");
    EXPECT_TRUE(copy.isTriggerSet("Damage"));
    copy.stopPlayback();
    EXPECT_FALSE(copy.inPlayback());
    EXPECT_EQ(anim.triggerCount("Damage"), 0) << "the template is untouched";
}

} // namespace
