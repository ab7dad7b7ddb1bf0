// The player's settings as stored: the preference entry "data.PlayerSettings".
// Read through PlayerSettings, which keeps the values in range.
#pragma once

#include <cstdint>
#include <string_view>

namespace data {

// Where the colour-blind patterns are drawn: on the ships only, or also on
// the boats and lines.
enum class PatternMode : std::int32_t {
    OnShips = 0,
    Always = 1,
};

struct PlayerSettingsData {
    static constexpr std::string_view kRecordTypeName = "data.PlayerSettings";

    bool soundOn = true;
    // 0..1, the master volume of every sound.
    float volume = 0.8f;
    // The game speed a level starts at: 1, 2 or 4.
    float startSpeed = 1.0f;
    PatternMode patterns = PatternMode::OnShips;
    bool showFrameRate = false;

    template <class Self, class Visit> static void fields(Self& self, Visit&& visit) {
        visit("soundOn", self.soundOn);
        visit("volume", self.volume);
        visit("startSpeed", self.startSpeed);
        visit("patterns", self.patterns);
        visit("showFrameRate", self.showFrameRate);
    }

    bool operator==(const PlayerSettingsData&) const = default;
};

} // namespace data
