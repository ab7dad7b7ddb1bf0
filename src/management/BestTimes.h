// The best time and stars of every level, one record each in the preference
// store (through the object saver). Levels are keyed by the progress file of
// their folder and their place in it, so campaign and practice runs of a
// level share one best time and another folder of levels keeps its own.
// A record that cannot be read is set aside (kept under its key with
// ".damaged" added) after the saver's one warning, and reads as never won.
#pragma once

#include "management/LevelBest.h"

#include <cstdint>
#include <string>

namespace management {

class BestTimes {
public:
    BestTimes() = delete;

    // "player.data#7" for the eighth level of the built-in folder.
    static std::string keyFor(std::int32_t levelIndex);
    static LevelBest read(std::int32_t levelIndex);
    // A win in time game seconds: stored when it is the first or a faster
    // one (the stars kept are the best ones). Answers whether it is a new best.
    static bool record(std::int32_t levelIndex, float time, std::int32_t stars);

    // 3 stars within the par time, 2 within half as long again, else 1. A
    // level without a par time (0) gives 3 for any win.
    static std::int32_t starsFor(float time, float par);
    // "1:05" (minutes and seconds; tenths under ten seconds: "7.4 s").
    static std::string format(float seconds);
};

} // namespace management
