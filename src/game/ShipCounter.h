// The badge that shows a ship's boat count, side and line slots on the game
// panel. GameCore creates one per ship at level start; the badge keeps itself
// above its ship, also when the screen or the camera changes; every frame it
// compares its ship with what it last showed and redraws only when something
// changed (the label is the costly part).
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
    // Optional, one per side: the badge's corner radius, a shape cue beside
    // the colour (the colour-blind patterns shown everywhere); empty: the
    // badge keeps its authored shape.
    std::vector<float> sideCornerRadii;

    // Last shown values; -1 matches no ship, so the first frame always draws.
    std::int32_t maxLines = -1;
    std::int32_t currLines = -1;
    std::int32_t currCount = -1;
    std::int32_t currType = -1;
    // Ship index of the ship shown; set by GameCore.
    std::int32_t index = -1;

    // How far above its ship the badge is anchored, in world units.
    static constexpr float kHeightAboveShip = 5.0f;
    // ... and at least this far above the ship's own point on the screen, in
    // canvas units, so a far camera does not put the badge over the hull.
    static constexpr float kMinLift = 62.0f;

    void onCreate() override {}
    // Redraws when the ship's lines, limit, count or side changed.
    void onFrame() override;
    // After the camera has moved for the frame: the badge goes to its ship's
    // point on the screen (written only when it moved).
    void onLateFrame() override;
    // Puts the badge on the main camera's view of its ship now.
    void Place();

private:
    void SetCounter();
};
