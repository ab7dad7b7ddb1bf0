// A particle effect (an explosion, a puff of smoke). Headless runs keep what
// the game asks of it: plays, stops, and whether it is still playing. The
// window draws a play as a burst of particles thrown out from the object,
// slowing, rising or falling, shrinking and fading over the duration.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SlotList.h"
#include "platform/core/Types.h"

namespace platform {

class ParticleEffect : public Behaviour, public Slotted {
    PLATFORM_COMPONENT(ParticleEffect)
public:
    ParticleEffect() = default;
    // A copy has the source's settings and has never played.
    ParticleEffect(const ParticleEffect& other)
        : Behaviour(other), Slotted(other), duration(other.duration), loop(other.loop),
          color(other.color), endColor(other.endColor), count(other.count), speed(other.speed),
          size(other.size), lift(other.lift) {}

    // Seconds of game time one play lasts, unless it loops.
    float duration = 1.0f;
    bool loop = false;

    // The look of a burst: colours at the start and the end, particles per
    // play, their initial speed (units per second), size (units) and upward
    // acceleration (negative falls).
    Color color{1.0f, 0.85f, 0.4f, 1.0f};
    Color endColor{1.0f, 0.3f, 0.1f, 0.0f};
    int count = 24;
    float speed = 3.0f;
    float size = 0.35f;
    float lift = 0.0f;

    // Seconds of game time since the last play (0 when it never played).
    float elapsed() const;

    // Starts (or restarts) the effect and counts the play.
    void play();
    void stop();

    // Playing on an active object and not yet over.
    bool isPlaying() const;
    // Every play() since the effect was made.
    int playCount() const { return playCount_; }

    // Registered with the renderer while enabled on a live object.
    void onEnable() override;
    void onDisable() override;

private:
    double startedAt_ = 0.0;
    int playCount_ = 0;
    bool playing_ = false;
};

} // namespace platform
