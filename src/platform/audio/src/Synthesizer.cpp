// Additive synthesis of a recipe: notes of one waveform with a glide, an
// envelope, noise, a low-pass and a swell, then a cross-fade for loops.
#include "platform/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Small, fast and repeatable (xorshift32), so a recipe gives the same sound everywhere.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

float shape(Waveform wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Waveform::Sine:
        return static_cast<float>(std::sin(kTwoPi * p));
    case Waveform::Triangle:
        return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Waveform::Square:
        return p < 0.5 ? 0.8f : -0.8f;
    case Waveform::Saw:
        return static_cast<float>(2.0 * p - 1.0) * 0.8f;
    case Waveform::Noise:
        return 0.0f;
    }
    return 0.0f;
}

float envelope(const SoundRecipe& r, double t) {
    if (t < 0.0) {
        return 0.0f;
    }
    if (r.attack > 0.0f && t < r.attack) {
        return static_cast<float>(t / r.attack);
    }
    const double after = t - r.attack;
    return r.decay > 0.0f ? static_cast<float>(std::exp(-after / r.decay)) : 1.0f;
}

} // namespace

Sound Synthesizer::render(const SoundRecipe& r) {
    Sound out;
    out.loop = r.loop;
    const int length = std::max(1, static_cast<int>(std::lround(r.seconds * Sound::kRate)));
    const int fade = r.loop ? std::min(length / 4, Sound::kRate / 2) : 0;
    const int total = length + fade;
    out.samples.assign(static_cast<std::size_t>(total), 0.0f);

    const int notes = std::clamp(r.noteCount, 0, static_cast<int>(r.notes.size()));
    const int voices = std::max(notes, 1);
    const bool pureNoise = r.wave == Waveform::Noise;
    const float noiseShare = pureNoise ? 1.0f : std::clamp(r.noise, 0.0f, 1.0f);
    Noise noise(r.seed);
    // The noise is shared by every note; the tone's phase is kept per note.
    std::array<double, 4> phase{};
    const double glideEnd = r.pitchEnd > 0.0f ? r.pitchEnd : r.pitch;
    for (int i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / Sound::kRate;
        const double along = std::min(1.0, t / std::max(1e-6, static_cast<double>(r.seconds)));
        // An exponential glide sounds even across octaves.
        const double base = r.pitch * std::pow(glideEnd / r.pitch, along);
        const double vibrato =
            r.vibratoHz > 0.0f
                ? std::pow(2.0, r.vibratoDepth * std::sin(kTwoPi * r.vibratoHz * t) / 12.0)
                : 1.0;
        const float n = noise.next();
        float sum = 0.0f;
        for (int k = 0; k < voices; ++k) {
            const double start = notes > 0 ? k * static_cast<double>(r.stepSeconds) : 0.0;
            const float env = envelope(r, t - start);
            if (env <= 0.0f) {
                continue;
            }
            const double semis = notes > 0 ? r.notes[static_cast<std::size_t>(k)] : 0.0;
            const double f = base * vibrato * std::pow(2.0, semis / 12.0);
            phase[static_cast<std::size_t>(k)] += f / Sound::kRate;
            const double ph = phase[static_cast<std::size_t>(k)];
            float tone = pureNoise ? 0.0f : shape(r.wave, ph);
            if (r.octave > 0.0f && !pureNoise) {
                tone += r.octave * shape(r.wave, 2.0 * ph);
            }
            sum += env * ((1.0f - noiseShare) * tone + noiseShare * n);
        }
        out.samples[static_cast<std::size_t>(i)] = sum;
    }

    if (r.lowpass > 0.0f) {
        const float a = static_cast<float>(
            1.0 - std::exp(-kTwoPi * static_cast<double>(r.lowpass) / Sound::kRate));
        // Two poles (12 dB an octave): noise turns soft rather than hissing.
        float y1 = 0.0f;
        float y2 = 0.0f;
        for (float& s : out.samples) {
            y1 += a * (s - y1);
            y2 += a * (y1 - y2);
            s = y2;
        }
    }
    if (r.swellHz > 0.0f) {
        const float depth = std::clamp(r.swellDepth, 0.0f, 1.0f);
        for (int i = 0; i < total; ++i) {
            const double t = static_cast<double>(i) / Sound::kRate;
            const float w = static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * r.swellHz * t));
            out.samples[static_cast<std::size_t>(i)] *= 1.0f - depth + depth * w;
        }
    }

    // Peak-normalised to the recipe's gain, whatever the waveform and the filter did.
    float peak = 0.0f;
    for (float s : out.samples) {
        peak = std::max(peak, std::fabs(s));
    }
    if (peak > 0.0f) {
        const float g = r.gain / peak;
        for (float& s : out.samples) {
            s *= g;
        }
    }

    if (fade > 0) {
        // The rendered tail past the loop's end fades in over its start.
        for (int i = 0; i < fade; ++i) {
            const float w = static_cast<float>(i) / static_cast<float>(fade);
            auto& head = out.samples[static_cast<std::size_t>(i)];
            head = head * w + out.samples[static_cast<std::size_t>(length + i)] * (1.0f - w);
        }
        out.samples.resize(static_cast<std::size_t>(length));
    } else if (!out.samples.empty()) {
        // A short fade-out so a sound cut by its length does not click.
        const int tail = std::min(total, Sound::kRate / 200);
        for (int i = 0; i < tail; ++i) {
            out.samples[static_cast<std::size_t>(total - 1 - i)] *=
                static_cast<float>(i) / static_cast<float>(tail);
        }
    }
    return out;
}

} // namespace platform
