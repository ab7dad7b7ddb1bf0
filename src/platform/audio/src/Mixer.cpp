// Summing the voices: equal-power pan, one master level, a hard clip.
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool Mixer::start(const Sound* sound, float gain, float pan, bool loop) {
    if (sound == nullptr || sound->samples.empty()) {
        return false;
    }
    Voice* slot = nullptr;
    for (Voice& v : voices_) {
        if (v.sound == nullptr) {
            slot = &v;
            break;
        }
    }
    // With no free voice, the one-shot started earliest gives way. Loops are never replaced: among
    // a loop of order 7 and one-shots of 9 and 12, the 9 goes. If every voice loops, the new sound
    // is refused.
    if (slot == nullptr) {
        for (Voice& v : voices_) {
            if (!v.loop && (slot == nullptr || v.order < slot->order)) {
                slot = &v;
            }
        }
    }
    if (slot == nullptr) {
        return false;
    }
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Pan -1, 0 and 1 become 0, 45 and 90 degrees. Scaled by norm, the centre gives gain on both
    // sides and hard left gives about 1.41 x gain on the left, none on the right.
    const float angle = (p + 1.0f) * 0.25f * 3.14159265f;
    // Centre keeps the gain on both sides (1/sqrt 2 each would halve a mono cue).
    const float norm = 1.41421356f;
    slot->sound = sound;
    slot->position = 0;
    slot->left = gain * std::cos(angle) * norm;
    slot->right = gain * std::sin(angle) * norm;
    slot->loop = loop;
    slot->order = ++started_;
    return true;
}

// Ends every voice of this sound at once, loops and one-shots alike.
void Mixer::stop(const Sound* sound) {
    for (Voice& v : voices_) {
        if (v.sound == sound) {
            v.sound = nullptr;
        }
    }
}

void Mixer::stopAll() {
    for (Voice& v : voices_) {
        v.sound = nullptr;
    }
}

int Mixer::activeVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return v.sound != nullptr; }));
}

void Mixer::mix(float* stereo, int frames) {
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    for (Voice& v : voices_) {
        if (v.sound == nullptr) {
            continue;
        }
        const std::vector<float>& s = v.sound->samples;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= s.size()) {
                if (!v.loop) {
                    v.sound = nullptr;
                    break;
                }
                // Reading s[0] next is valid because start() refuses empty sounds.
                v.position = 0;
            }
            const float x = s[v.position++];
            stereo[2 * i] += x * v.left;
            stereo[2 * i + 1] += x * v.right;
        }
        // A one-shot ending exactly with the block frees its voice now, not at the next mix.
        if (v.sound != nullptr && !v.loop && v.position >= s.size()) {
            v.sound = nullptr;
        }
    }
    // The level ramps across the block to avoid a click: from 1 to 0 over three frames gives 1,
    // 0.5, 0. Clipping follows the level, so a sum of 1.5 at level 0.5 passes as 0.75.
    const float from = master_;
    const float to = targetMaster_;
    for (int i = 0; i < frames; ++i) {
        const float g =
            frames > 1 ? from + (to - from) * static_cast<float>(i) / static_cast<float>(frames - 1)
                       : to;
        stereo[2 * i] = std::clamp(stereo[2 * i] * g, -1.0f, 1.0f);
        stereo[2 * i + 1] = std::clamp(stereo[2 * i + 1] * g, -1.0f, 1.0f);
    }
    master_ = to;
}

} // namespace platform
