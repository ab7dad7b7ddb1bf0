// The badge that shows a ship's boat count, side and line slots on the game
// panel. GameCore creates one per ship at level start and places it once above
// its ship; every frame it compares its ship with what it last showed and
// redraws only when something changed (the label is the costly part).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <vector>

namespace platform {
class Image;
class RichText;
class RoundedImage;
} // namespace platform

class ShipCounter : public platform::Behaviour {
    PLATFORM_COMPONENT(ShipCounter)
public:
    // Counts above it show "MAX" (a fixed number, not the ship's maxCount).
    static constexpr std::int32_t kMaxShown = 64;

    // --- authored ---
    // One colour per side, index = ShipType.
    std::vector<platform::Color> counterColors;
    platform::Ref<platform::RichText> counterText;
    platform::Ref<platform::RoundedImage> counterImage;
    // Exactly three dots, left to right.
    std::vector<platform::Ref<platform::Image>> levelDots;

    // Last shown values; -1 matches no ship, so the first frame always draws.
    std::int32_t maxLines = -1;
    std::int32_t currLines = -1;
    std::int32_t currCount = -1;
    std::int32_t currType = -1;
    // Ship index of the ship shown; set by GameCore.
    std::int32_t index = -1;

    void onCreate() override {}
    // Redraws when the ship's lines, limit, count or side changed.
    void onFrame() override;

private:
    void SetCounter();
};
