// The overlay's layout on the 1080 x 1920 reference screen.
#include "content/FrameOverlay.h"

#include "content/DataAssets.h"

#include "management/FrameTimeOverlay.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/UiBuilder.h"

namespace content {

namespace {

// Above the game's canvases, whatever their order.
constexpr int kOverlaySortOrder = 1000;

} // namespace

management::FrameTimeOverlay& addFrameOverlay(platform::World& world) {
    using platform::UiBuilder;
    using platform::Vec2;
    // The references are set before the overlay's onCreate hides the panel.
    platform::World::HookBatch batch(world);
    auto& canvas = UiBuilder::canvas(world, "Frame Time Overlay", kOverlaySortOrder);
    world.keepAcrossLoads(canvas.object());
    auto& overlay = canvas.object().addComponent<management::FrameTimeOverlay>();

    // Bottom-left corner, clear of the caption and the play panel's buttons at the top.
    auto& panel = UiBuilder::element(canvas.transform(), "Frame Time Panel", Vec2(0.0f, 0.0f),
                                     Vec2(0.0f, 0.0f), Vec2(16.0f, 16.0f), Vec2(470.0f, 104.0f),
                                     Vec2(0.0f, 0.0f));
    auto& backdrop =
        panel.object().addComponent<platform::Image>(platform::Color(0.0f, 0.0f, 0.0f, 0.6f));
    backdrop.setRaycastTarget(false);
    auto& text = UiBuilder::element(panel.transform(), "Frame Time Label", Vec2(0.0f), Vec2(1.0f),
                                    Vec2(0.0f), Vec2(-24.0f, -12.0f));
    auto& label = text.object().addComponent<platform::Text>();
    label.setFontSize(34.0f);
    label.setColor(platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
    label.setAlignment(platform::TextAlignment::MiddleLeft);
    label.setRaycastTarget(false);

    overlay._panel = &panel.object();
    overlay._settings = playerSettings();
    overlay._label = &label;
    return overlay;
}

} // namespace content
