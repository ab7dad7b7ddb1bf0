// The mixer: voices summed with their volume and pan, the master level, the
// clip, and the voice limit (the oldest one-shot gives way, loops stay).
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using platform::Mixer;
using platform::Sound;

// A constant level lets a test compare any output frame with one number, wherever in the sound the
// mixer is reading.
Sound constant(float value, std::size_t length) {
    Sound s;
    s.samples.assign(length, value);
    return s;
}

// The output is interleaved stereo, two floats a frame: left at 2 * i, right at 2 * i + 1. The
// buffer starts at 99, so a mix that skipped a float, or added to the buffer instead of
// overwriting it, would fail the comparisons.
std::vector<float> mixFrames(Mixer& m, int frames) {
    std::vector<float> out(static_cast<std::size_t>(2 * frames), 99.0f);
    m.mix(out.data(), frames);
    return out;
}

struct SumCase {
    const char* name;
    // Runs parallel to gains: voice i plays values[i] at gains[i], so both lists need the same
    // length.
    std::vector<float> values; // one constant voice each, centred
    std::vector<float> gains;
    float master;
    // The sum of value times gain, times the master, held to -1 .. 1. In "master halves" that is
    // (0.5 + 0.25) * 0.5 = 0.375; in "sum clips high" 0.75 + 0.75 = 1.5 is held at 1.
    float expected; // each channel
};

TEST(MixerTest, VoicesSumTimesTheMasterAndClipAtOne) {
    const std::vector<SumCase> cases = {
        {"silence", {}, {}, 1.0f, 0.0f},
        {"one voice", {0.25f}, {1.0f}, 1.0f, 0.25f},
        {"two voices add", {0.25f, 0.125f}, {1.0f, 1.0f}, 1.0f, 0.375f},
        {"voice volume", {0.5f}, {0.5f}, 1.0f, 0.25f},
        {"master halves", {0.5f, 0.25f}, {1.0f, 1.0f}, 0.5f, 0.375f},
        {"sum clips high", {0.75f, 0.75f}, {1.0f, 1.0f}, 1.0f, 1.0f},
        {"sum clips low", {-0.75f, -0.5f}, {1.0f, 1.0f}, 1.0f, -1.0f},
        {"muted", {0.9f}, {1.0f}, 0.0f, 0.0f},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Sound> sounds;
        sounds.reserve(c.values.size());
        for (float v : c.values) {
            // All sounds are built before the first start, because start takes the address of an
            // element and a growing vector could move it. 64 samples outlast the 16 frames mixed,
            // so no voice ends inside the block.
            sounds.push_back(constant(v, 64));
        }
        Mixer m;
        m.setMaster(c.master);
        // Brings the master to its new level at once. Without it the block would ramp towards that
        // level, and its frames would not all equal one expected value.
        m.settleMaster();
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            ASSERT_TRUE(m.start(&sounds[i], c.gains[i], 0.0f, false));
        }
        const auto out = mixFrames(m, 16);
        for (float x : out) {
            EXPECT_NEAR(x, c.expected, 1e-5f);
        }
    }
}

TEST(MixerTest, PanMovesTheVoiceBetweenTheEars) {
    const Sound s = constant(0.5f, 32);
    struct Case {
        float pan;
        float left;
        float right;
    };
    // A centred voice reaches each ear at its own level, 0.5. Panned hard it reaches one ear at
    // 0.5 * sqrt(2) = 0.70711, which keeps the power: 0.5² + 0.5² = 0.70711². A pan of 5 gives the
    // same as 1, so values out of range are held at the edge.
    for (const Case& c : {Case{-1.0f, 0.70711f, 0.0f}, Case{0.0f, 0.5f, 0.5f},
                          Case{1.0f, 0.0f, 0.70711f}, Case{5.0f, 0.0f, 0.70711f}}) {
        SCOPED_TRACE(c.pan);
        Mixer m;
        ASSERT_TRUE(m.start(&s, 1.0f, c.pan, false));
        const auto out = mixFrames(m, 4);
        EXPECT_NEAR(out[0], c.left, 1e-4f);
        EXPECT_NEAR(out[1], c.right, 1e-4f);
    }
}

TEST(MixerTest, AOneShotEndsWithItsSamplesAndALoopWrapsAround) {
    Sound shot;
    shot.samples = {0.1f, 0.2f, 0.3f};
    Sound looped;
    looped.samples = {0.5f, -0.5f};
    Mixer m;
    ASSERT_TRUE(m.start(&shot, 1.0f, 0.0f, false));
    ASSERT_TRUE(m.start(&looped, 1.0f, 0.0f, true));
    const auto out = mixFrames(m, 6);
    // Frames 0 to 2 hold both voices: 0.1 + 0.5, 0.2 - 0.5, 0.3 + 0.5. From frame 3 the one-shot
    // has run out and only the loop's 0.5 and -0.5 alternate, with no gap where it wraps.
    const float expected[] = {0.6f, -0.3f, 0.8f, -0.5f, 0.5f, -0.5f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(out[static_cast<std::size_t>(2 * i)], expected[i], 1e-5f) << "frame " << i;
    }
    EXPECT_EQ(m.activeVoices(), 1) << "the one-shot is done, the loop plays on";
    // A voice is stopped by the address of its sound, so the pointer must be the one given to
    // start.
    m.stop(&looped);
    EXPECT_EQ(m.activeVoices(), 0);
}

TEST(MixerTest, AFullMixerGivesTheOldestOneShotToTheNewSound) {
    struct Case {
        const char* name;
        int loops; // started first
        int shots; // then
        // The answer of the last start only; earlier answers are overwritten in the loop below.
        bool lastStarts;
        int active;
    };
    // In "loops stay" 2 loops and kVoices + 3 one-shots compete, so the loops keep their voices
    // and the newest kVoices - 2 one-shots fill the rest. In "only loops" nothing may give way, so
    // the extra one-shot is refused and the count stays.
    const Case cases[] = {
        {"room left", 0, Mixer::kVoices - 1, true, Mixer::kVoices - 1},
        {"full of one-shots", 0, Mixer::kVoices + 3, true, Mixer::kVoices},
        {"loops stay", 2, Mixer::kVoices + 3, true, Mixer::kVoices},
        {"only loops", Mixer::kVoices, 1, false, Mixer::kVoices},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Sound> sounds;
        const int total = c.loops + c.shots;
        sounds.reserve(static_cast<std::size_t>(total));
        for (int i = 0; i < total; ++i) {
            // Each sound has its own level, so the sum tells which ones are playing. The levels
            // are small enough that the sum stays clear of the clip, and 1000 samples outlast the
            // few frames mixed.
            sounds.push_back(constant(0.001f * static_cast<float>(i + 1), 1000));
        }
        Mixer m;
        bool last = false;
        for (int i = 0; i < total; ++i) {
            // Loops are started first and are therefore the oldest voices: choosing by age alone
            // would throw them out.
            last = m.start(&sounds[static_cast<std::size_t>(i)], 1.0f, 0.0f, i < c.loops);
        }
        EXPECT_EQ(last, c.lastStarts);
        EXPECT_EQ(m.activeVoices(), c.active);
        if (c.loops > 0 && c.loops < Mixer::kVoices) {
            // The loops are still in the sum: stopping them takes their share away.
            const auto before = mixFrames(m, 1);
            for (int i = 0; i < c.loops; ++i) {
                m.stop(&sounds[static_cast<std::size_t>(i)]);
            }
            // Had a loop lost its voice earlier, stopping it would free nothing and the count
            // would be too high.
            EXPECT_EQ(m.activeVoices(), c.active - c.loops);
            const auto after = mixFrames(m, 1);
            EXPECT_LT(after[0], before[0]);
        }
        if (std::string(c.name) == "full of one-shots") {
            // The three oldest (0.001 .. 0.003) gave way: the sum is of the newest sixteen.
            float expected = 0.0f;
            // With sixteen voices this adds 0.004 to 0.019, which is 0.184. Keeping the first
            // sixteen instead would give 0.136, far outside the tolerance.
            for (int i = 3; i < total; ++i) {
                expected += 0.001f * static_cast<float>(i + 1);
            }
            const auto out = mixFrames(m, 1);
            EXPECT_NEAR(out[0], expected, 1e-4f);
        }
    }
}

TEST(MixerTest, AMasterChangeRampsOverOneBlock) {
    const Sound s = constant(1.0f, 100);
    Mixer m;
    ASSERT_TRUE(m.start(&s, 0.5f, 0.0f, false));
    // There is no settleMaster here, so the next block has to ramp. Over 5 frames the left channel
    // runs 0.5, 0.375, 0.25, 0.125, 0: the last frame is already at the target.
    m.setMaster(0.0f);
    const auto out = mixFrames(m, 5);
    EXPECT_NEAR(out[0], 0.5f, 1e-5f) << "starts from the old level";
    EXPECT_NEAR(out[4], 0.25f, 1e-5f) << "half way at the middle frame";
    EXPECT_NEAR(out[8], 0.0f, 1e-5f) << "at the new level by the block's end";
    const auto next = mixFrames(m, 2);
    // The ramp must not start again in the next block. Only 7 of the 100 samples have been used,
    // so the silence comes from the master and not from the end of the sound.
    EXPECT_EQ(next[0], 0.0f);
}

} // namespace
