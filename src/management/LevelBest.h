// A level's best result as stored: the preference entry "management.LevelBest"
// followed by the level's key (BestTimes::keyFor).
#pragma once

#include <cstdint>
#include <string_view>

namespace management {

struct LevelBest {
    static constexpr std::string_view kRecordTypeName = "management.LevelBest";

    // Game seconds of the fastest win; 0: never won.
    float bestTime = 0.0f;
    // 1 to 3 for the best win, 0: never won.
    std::int32_t stars = 0;

    template <class Self, class Visit> static void fields(Self& self, Visit&& visit) {
        visit("bestTime", self.bestTime);
        visit("stars", self.stars);
    }

    bool won() const { return bestTime > 0.0f && stars > 0; }
    bool operator==(const LevelBest&) const = default;
};

} // namespace management
