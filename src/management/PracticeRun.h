// A level chosen on the level map is a practice run: the game scene plays it
// from a progress record of its own (a file beside the campaign's, named
// "practice-" and the campaign's file name), so the campaign's progress is
// never moved back or forward by it; a practice win's NEXT plays the next
// level of that record. The choice lasts until the menu is opened again.
#pragma once

#include "platform/core/PerWorld.h"

#include <cstdint>
#include <memory>
#include <string>

class GameData;
class GameSettings;

namespace management {

class PracticeRun {
public:
    PracticeRun() = delete;

    // The next game scene plays levelIndex as a practice run.
    static void begin(std::int32_t levelIndex, std::shared_ptr<GameSettings> settings);
    // Back to the campaign.
    static void end();
    static bool active() { return *data_ != nullptr; }
    // The practice record while a practice run is chosen, else none.
    static const std::shared_ptr<GameData>& data() { return *data_; }
    static std::string fileName();

private:
    // Per world: a test's or the solver's world chooses its own.
    static inline platform::PerWorld<std::shared_ptr<GameData>> data_;
};

} // namespace management
