// The game's sounds, one per thing a player should hear.
#pragma once

#include <cstddef>
#include <cstdint>

enum class SoundCue : std::uint8_t {
    LineLaid,
    LineRefused,
    LineCut,
    EmptyCut,
    Meeting,
    Arrival,
    Hit,
    Capture,
    LevelUp,
    Win,
    Loss,
    Button,
    Sea,
    Count
};

inline constexpr std::size_t kSoundCueCount = static_cast<std::size_t>(SoundCue::Count);

// The name the sound is registered under in the audio system.
const char* soundCueName(SoundCue cue);
