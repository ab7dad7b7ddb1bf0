// What the end panels say: the level's clock (game seconds while it is
// played), and at a win the time, the stars against the level's par time,
// the best time and "NEW BEST" when it is one (the best is stored through
// BestTimes); at a loss what the other sides still held.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <cstdint>
#include <string>
#include <vector>

class GameManager;
namespace platform {
class Text;
}

namespace management {

class EndPanels : public platform::Behaviour {
    PLATFORM_COMPONENT(EndPanels)
public:
    // --- authored ---
    platform::Ref<GameManager> _gameManager;
    // Par time of each level, by level index (game seconds; 0: none).
    std::vector<float> _parTimes;
    platform::Ref<platform::Text> _stars;
    platform::Ref<platform::Text> _time;
    platform::Ref<platform::Text> _best;
    platform::Ref<platform::SceneObject> _newBest;
    platform::Ref<platform::Text> _left;

    // "★★☆" for 2 of 3 stars.
    static std::string starText(std::int32_t stars);
    // What the other sides still hold, as the lose panel says it.
    static std::string leftText(std::int32_t redShips, std::int32_t redBoats,
                                std::int32_t grayShips);

    // The seconds of the level being played (stops at its end).
    double clock() const { return _clock; }
    std::int32_t levelIndex() const { return _levelIndex; }

    // Subscribes to the game events (before GameManager's first start).
    void onCreate() override;
    // The clock runs while the level is played.
    void onFrame() override;
    void onTeardown() override;

private:
    void OnStart();
    void OnWin();
    void OnLose();

    double _clock = 0.0;
    std::int32_t _levelIndex = 0;
    bool _subscribed = false;
};

} // namespace management
