// The few parameters a sound is synthesized from: a waveform with a pitch
// glide, an attack and an exponential decay, optional noise, a low-pass, up
// to four notes one after the other, and a slow swell for ambient loops.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

struct SoundRecipe {
    Waveform wave = Waveform::Sine;
    // Length of the whole sound.
    float seconds = 0.2f;
    // Hertz at the start of each note and at the end of the sound (0: no glide).
    float pitch = 440.0f;
    float pitchEnd = 0.0f;
    // Each note rises for attack seconds, then falls by e every decay seconds.
    float attack = 0.005f;
    float decay = 0.1f;
    // Peak level, 0 to 1.
    float gain = 0.5f;
    // Share of white noise mixed into the tone, 0 to 1.
    float noise = 0.0f;
    // Two-pole low-pass cut-off in hertz (0: none).
    float lowpass = 0.0f;
    // Level of the octave above, for a brighter tone.
    float octave = 0.0f;
    // Vibrato: rate in hertz and depth in semitones.
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;
    // Notes in semitones above pitch, started stepSeconds apart (none: one note).
    std::array<float, 4> notes{};
    int noteCount = 0;
    float stepSeconds = 0.1f;
    // Slow amplitude waves: rate in hertz and depth 0 to 1.
    float swellHz = 0.0f;
    float swellDepth = 0.0f;
    // A loop's end is cross-faded into its start so it repeats without a click.
    bool loop = false;
    // The noise source's seed: one recipe always gives the same samples.
    std::uint32_t seed = 1;
};

} // namespace platform
