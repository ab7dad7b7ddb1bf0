// The mixer: a fixed set of voices, each playing one sound with a volume and
// a pan, summed into interleaved stereo and clipped to [-1, 1]. It owns no
// sound and allocates nothing after construction, so the audio thread can run
// it; only one thread at a time may call it (Audio hands it the commands).
#pragma once

#include "platform/audio/Sound.h"

#include <array>
#include <cstdint>

namespace platform {

class Mixer {
public:
    static constexpr int kVoices = 16;

    // Starts a voice. With every voice busy, the oldest one-shot voice gives way;
    // when only loops play, the new sound is refused (false).
    bool start(const Sound* sound, float gain, float pan, bool loop);
    // Stops every voice playing this sound.
    void stop(const Sound* sound);
    void stopAll();

    // The master level; a change ramps over the next mixed block, so it never clicks.
    void setMaster(float gain) { targetMaster_ = gain < 0.0f ? 0.0f : gain; }
    // Jumps to the target level at once (before the first block).
    void settleMaster() { master_ = targetMaster_; }
    float master() const { return targetMaster_; }

    // Writes frames stereo frames (2 x frames floats) of the voices' sum.
    void mix(float* stereo, int frames);

    int activeVoices() const;

private:
    struct Voice {
        const Sound* sound = nullptr;
        std::size_t position = 0;
        float left = 0.0f;
        float right = 0.0f;
        bool loop = false;
        std::uint64_t order = 0;
    };

    std::array<Voice, kVoices> voices_{};
    std::uint64_t started_ = 0;
    float master_ = 1.0f;
    float targetMaster_ = 1.0f;
};

} // namespace platform
