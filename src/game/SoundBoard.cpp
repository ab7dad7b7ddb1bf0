// Registering, looping and playing the game's sounds; the settings follow.
#include "game/SoundBoard.h"

#include "data/PlayerSettings.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

// Registers a sound for each cue with the audio system and keeps the returned ids, which play()
// and the sea loop look up, so onCreate has to run before either. Each frame then pushes changed
// settings to the audio system. Button clicks come from comparing the UI's running press count
// with the last one seen.
void SoundBoard::onCreate() {
    auto& audio = world().system<platform::Audio>();
    for (std::size_t i = 0; i < kSoundCueCount; ++i) {
        const auto cue = static_cast<SoundCue>(i);
        ids_[i] = audio.add(soundCueName(cue), recipes[i]);
        audio.setMinInterval(ids_[i], minIntervals[i]);
    }
    // Starting from the current count keeps presses made before this board existed from clicking.
    presses_ = world().system<platform::UiSystem>().buttonPresses();
}

void SoundBoard::onEnable() {
    applySettings();
    auto& audio = world().system<platform::Audio>();
    if (!audio.looping(id(SoundCue::Sea))) {
        audio.loop(id(SoundCue::Sea), seaGain);
    }
}

void SoundBoard::onFrame() {
    applySettings();
    const std::uint64_t presses = world().system<platform::UiSystem>().buttonPresses();
    // Several presses in one frame give one click: a count going from 4 to 7 plays the button
    // once.
    if (presses != presses_) {
        presses_ = presses;
        play(SoundCue::Button, 0.6f);
    }
}

bool SoundBoard::play(SoundCue cue, float gain, float pan) {
    return world().system<platform::Audio>().play(id(cue), gain, pan);
}

void SoundBoard::applySettings() {
    const data::PlayerSettings* s = settings.get();
    const float volume = s != nullptr ? s->volume() : 1.0f;
    const bool on = s != nullptr ? s->soundOn() : true;
    // appliedVolume_ starts at -1, so a first volume of 0.5 gets through even when on already
    // matches.
    if (volume == appliedVolume_ && on == appliedOn_) {
        return;
    }
    appliedVolume_ = volume;
    appliedOn_ = on;
    auto& audio = world().system<platform::Audio>();
    audio.setVolume(volume);
    audio.setMuted(!on);
}
