// A synthesized sound: mono samples at the mixer's rate. Made once at start
// and never changed while a voice may play it, so the audio thread reads it
// without a lock.
#pragma once

#include <vector>

namespace platform {

struct Sound {
    // Samples per second of every sound and of the mixer's output.
    static constexpr int kRate = 44100;

    std::vector<float> samples;
    bool loop = false;

    double seconds() const { return static_cast<double>(samples.size()) / kRate; }
};

} // namespace platform
