// A particle effect (an explosion, a puff of smoke). Headless runs keep what
// the game asks of it: plays, stops, and whether it is still playing.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class ParticleEffect : public Component {
    PLATFORM_COMPONENT(ParticleEffect)
public:
    ParticleEffect() = default;
    // A copy has the source's settings and has never played.
    ParticleEffect(const ParticleEffect& other)
        : Component(other), duration(other.duration), loop(other.loop) {}

    // Seconds of game time one play lasts, unless it loops.
    float duration = 1.0f;
    bool loop = false;

    // Starts (or restarts) the effect and counts the play.
    void play();
    void stop();

    // Playing on an active object and not yet over.
    bool isPlaying() const;
    // Every play() since the effect was made.
    int playCount() const { return playCount_; }

private:
    double startedAt_ = 0.0;
    int playCount_ = 0;
    bool playing_ = false;
};

} // namespace platform
