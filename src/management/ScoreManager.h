// A static score for the game scene, reset when its manager begins. Nothing in
// the game raises it yet; it is kept for UI code that shows a score.
#pragma once

#include "platform/core/Behaviour.h"

#include <cstdint>

namespace management {

class ScoreManager : public platform::Behaviour {
    PLATFORM_COMPONENT(ScoreManager)
public:
    static std::int32_t currentScore() { return _currentScore; }

    // Before its first frame: the score starts again from 0.
    void onBegin() override;

private:
    static inline std::int32_t _currentScore = 0;
};

} // namespace management
