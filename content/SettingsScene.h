// The "Settings" scene: sound, volume, the speed a level starts at, where the
// colour-blind patterns show and the frame-rate readout, one row each.
#pragma once

namespace platform {
class World;
}

namespace content {

void buildSettingsScene(platform::World& world);

// The rows' buttons, by the setting they change.
inline constexpr const char* kSoundButton = "Sound Button";
inline constexpr const char* kVolumeDownButton = "Volume Down Button";
inline constexpr const char* kVolumeUpButton = "Volume Up Button";
inline constexpr const char* kStartSpeedButton = "Start Speed Button";
inline constexpr const char* kPatternsButton = "Patterns Button";
inline constexpr const char* kFrameRateButton = "Frame Rate Button";

} // namespace content
