// The game's sounds in a scene: registers the authored recipes with the audio
// system once per world, keeps the sea looping while the scene lives, follows
// the player's sound settings (on/off and volume, at once) and clicks for
// every button pressed. Everything else plays its cues through play().
#pragma once

#include "game/SoundCue.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/core/Behaviour.h"

#include <array>
#include <cstdint>
#include <memory>

namespace data {
class PlayerSettings;
}

class SoundBoard : public platform::Behaviour {
    PLATFORM_COMPONENT(SoundBoard)
public:
    // --- authored ---
    std::array<platform::SoundRecipe, kSoundCueCount> recipes{};
    // Seconds a cue waits before it is heard again (a stream is a patter, not a roar).
    std::array<float, kSoundCueCount> minIntervals{};
    float seaGain = 0.25f;
    std::shared_ptr<data::PlayerSettings> settings;

    // False when the rate limit skipped it.
    bool play(SoundCue cue, float gain = 1.0f, float pan = 0.0f);
    platform::Audio::SoundId id(SoundCue cue) const { return ids_[static_cast<std::size_t>(cue)]; }

    // The audio system exists; the sounds are registered.
    void onCreate() override;
    // The sea keeps going across scenes: started once, by the first board.
    void onEnable() override;
    // The settings and the button presses of this frame.
    void onFrame() override;

private:
    void applySettings();

    std::array<platform::Audio::SoundId, kSoundCueCount> ids_{};
    std::uint64_t presses_ = 0;
    float appliedVolume_ = -1.0f;
    bool appliedOn_ = true;
};
