// The game flow's line to analytics and adverts: reports each level's start,
// completion and failure as progression events named "Level_<player level>",
// and shows an interstitial at a level's end when asked. Does nothing when no
// AppsManager exists; sends no event when analytics is switched off.
#pragma once

#include "platform/core/Behaviour.h"

#include <cstdint>
#include <string>

namespace app {

class EventsManager : public platform::Behaviour {
    PLATFORM_COMPONENT(EventsManager)
public:
    void OnStart(std::int32_t playerLevel);
    // indexLevel is accepted for the callers' sake and not read.
    void OnWin(std::int32_t indexLevel = -1, std::int32_t playerLevel = -1, bool makeAds = false);
    void OnLose(std::int32_t playerLevel = -1, bool makeAds = false);

    // "Level_" followed by the player level in decimal.
    static std::string ProgressionName(std::int32_t playerLevel);
};

} // namespace app
