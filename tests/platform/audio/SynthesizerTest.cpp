// Sounds from recipes: the length, the peak at the recipe's gain, the pitch,
// the same samples every time, and loops that join without a click.
#include "platform/audio/Synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using platform::Sound;
using platform::SoundRecipe;
using platform::Synthesizer;
using platform::Waveform;

// Takes absolute values, so a negative swing counts as much as a positive one. An empty sound
// gives 0.
float peak(const Sound& s) {
    float p = 0.0f;
    for (float x : s.samples) {
        p = std::max(p, std::fabs(x));
    }
    return p;
}

// Upward zero crossings per second over a stretch: the tone's frequency.
double crossingsPerSecond(const Sound& s, std::size_t from, std::size_t to) {
    int n = 0;
    // Looks back one sample, hence the start at from + 1; to may not exceed the number of samples.
    for (std::size_t i = from + 1; i < to; ++i) {
        // A sample of exactly zero counts as the upper side, so a wave that lands on zero is
        // counted once and not twice.
        n += s.samples[i - 1] < 0.0f && s.samples[i] >= 0.0f ? 1 : 0;
    }
    // One crossing more or less shifts the result by kRate / (to - from), so short stretches need
    // wider tolerances than long ones.
    return n * static_cast<double>(Sound::kRate) / static_cast<double>(to - from);
}

TEST(SynthesizerTest, EachWaveformGivesItsLengthPeakAndPitch) {
    // Noise is left out because it has no steady pitch to count.
    for (Waveform w : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw}) {
        SCOPED_TRACE(static_cast<int>(w));
        SoundRecipe r;
        r.wave = w;
        r.seconds = 0.5f;
        r.pitch = 441.0f;
        r.decay = 0.0f; // held: no fall
        r.gain = 0.6f;
        const Sound s = Synthesizer::render(r);
        EXPECT_EQ(s.samples.size(), static_cast<std::size_t>(Sound::kRate / 2));
        EXPECT_NEAR(peak(s), 0.6f, 1e-4f);
        EXPECT_NEAR(crossingsPerSecond(s, 2000, 20000), 441.0, 12.0);
    }
}

TEST(SynthesizerTest, AGlideEndsAtItsPitchAndNotesFollowEachOther) {
    SoundRecipe glide;
    glide.seconds = 1.0f;
    glide.pitch = 200.0f;
    glide.pitchEnd = 800.0f;
    glide.decay = 0.0f;
    const Sound g = Synthesizer::render(glide);
    // Each stretch measures the mean pitch while the glide is still moving, so the expected values
    // lie a little above 200 at the start and a little below 800 at the end.
    EXPECT_NEAR(crossingsPerSecond(g, 0, 4410), 215.0, 30.0);
    EXPECT_NEAR(crossingsPerSecond(g, 39000, 44000), 780.0, 60.0);

    SoundRecipe notes;
    notes.seconds = 0.6f;
    notes.pitch = 440.0f;
    notes.decay = 0.05f;
    notes.notes = {0, 12};
    notes.noteCount = 2;
    // Two notes of 0.3 s fill the 0.6 s exactly, so the second begins at 0.3.
    notes.stepSeconds = 0.3f;
    const Sound n = Synthesizer::render(notes);
    // The second note starts loud after the first has died away.
    auto level = [&n](double t) {
        const auto i = static_cast<std::size_t>(t * Sound::kRate);
        float p = 0.0f;
        // Takes the peak of 200 samples, since a single sample could lie near a zero crossing even
        // in a loud note.
        for (std::size_t k = i; k < i + 200; ++k) {
            p = std::max(p, std::fabs(n.samples[k]));
        }
        return p;
    };
    EXPECT_GT(level(0.01), 0.3f);
    // By 0.28 s more than five times the decay value has passed. The check at 0.31 is 0.01 s into
    // the second note, the same point as the first check in the first note, so both share a limit.
    EXPECT_LT(level(0.28), 0.05f);
    EXPECT_GT(level(0.31), 0.3f);
}

TEST(SynthesizerTest, TheSameRecipeGivesTheSameSamples) {
    SoundRecipe r;
    r.wave = Waveform::Noise;
    r.lowpass = 800.0f;
    r.seed = 9;
    const Sound a = Synthesizer::render(r);
    const Sound b = Synthesizer::render(r);
    EXPECT_EQ(a.samples, b.samples);
    r.seed = 10;
    // Only the seed has changed, so the difference must come from the noise it drives.
    EXPECT_NE(Synthesizer::render(r).samples, a.samples);
}

TEST(SynthesizerTest, ALoopJoinsItsEndToItsStartWithoutAJump) {
    SoundRecipe sea;
    sea.wave = Waveform::Noise;
    sea.seconds = 2.0f;
    // Without attack or decay the ends are not faded to silence, which would hide a jump at the
    // seam.
    sea.decay = 0.0f;
    sea.attack = 0.0f;
    sea.lowpass = 400.0f;
    // 0.5 Hz over 2 s is one whole swell, so the swell itself is back at its start when the loop
    // wraps.
    sea.swellHz = 0.5f;
    sea.swellDepth = 0.7f;
    sea.loop = true;
    const Sound s = Synthesizer::render(sea);
    ASSERT_TRUE(s.loop);
    EXPECT_EQ(s.samples.size(), static_cast<std::size_t>(2 * Sound::kRate));
    // The step over the seam is no bigger than the steps inside the sound.
    float largest = 0.0f;
    for (std::size_t i = 1; i < s.samples.size(); ++i) {
        largest = std::max(largest, std::fabs(s.samples[i] - s.samples[i - 1]));
    }
    const float seam = std::fabs(s.samples.front() - s.samples.back());
    EXPECT_LE(seam, largest);
    // An all-zero sound would pass the seam check with 0 <= 0; this rules it out.
    EXPECT_GT(peak(s), 0.0f);
}

} // namespace
