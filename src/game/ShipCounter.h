// The badge that shows a ship's boat count, side and line slots on the game
// panel. GameCore creates one per ship at level start and places it once above
// its ship; every frame it compares its ship with what it last showed and
// redraws only when something changed.
#pragma once

#include "platform/core/Behaviour.h"

#include <cstdint>

class ShipCounter : public platform::Behaviour {
    PLATFORM_COMPONENT(ShipCounter)
public:
    // Last shown values; -1 matches no ship, so the first frame always draws.
    std::int32_t maxLines = -1;
    std::int32_t currLines = -1;
    std::int32_t currCount = -1;
    std::int32_t currType = -1;
    // Ship index of the ship shown; set by GameCore.
    std::int32_t index = -1;

    void onCreate() override {}
};
