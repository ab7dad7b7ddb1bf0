// The loading page's layout: the title, the caption in the middle, the progress bar below it.
#include "content/LoadingScene.h"

#include "loading/LoadingPageManager.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RoundedImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/UiBuilder.h"

namespace content {

// Builds the loading page on one canvas: a background, a caption, a progress bar and a title, then
// a page component that gets pointers to the caption and the slider and the name of the scene to
// load. The widgets are made first because the component is wired to them at the end. Nothing is
// loaded here; the function only lays out and configures.
void buildLoadingScene(platform::World& world) {
    using platform::UiBuilder;
    auto& canvas = UiBuilder::canvas(world, "Loading Canvas");
    auto& root = canvas.transform();
    UiBuilder::stretched(root, "Background")
        .object()
        .addComponent<platform::Image>(platform::Color(0.02f, 0.08f, 0.16f, 1.0f));

    // Left-aligned from a fixed start, so the dots grow without moving the word.
    auto& captionRect =
        UiBuilder::placed(root, "Loading Caption", {0.5f, 0.5f}, {110.0f, 60.0f}, {560.0f, 120.0f});
    auto& caption = captionRect.object().addComponent<platform::Text>("LOADING .");
    caption.setFontSize(64.0f);
    caption.setBold(true);
    caption.setAlignment(platform::TextAlignment::MiddleLeft);
    caption.setColor(platform::Color(1.0f));

    auto& bar =
        UiBuilder::placed(root, "Loading Slider", {0.5f, 0.5f}, {0.0f, -80.0f}, {760.0f, 40.0f});
    // The track. A radius of 20 is half the bar's height of 40, so its ends are half circles; the
    // fill uses the same radius to match.
    bar.object().addComponent<platform::RoundedImage>(platform::Color(1.0f, 1.0f, 1.0f, 0.18f),
                                                      20.0f);
    auto& fillArea = UiBuilder::stretched(bar.transform(), "Fill Area");
    auto& fill = UiBuilder::stretched(fillArea.transform(), "Fill");
    fill.object().addComponent<platform::RoundedImage>(platform::Color(0.16f, 0.55f, 0.95f, 1.0f),
                                                       20.0f);
    // The slider shares the track's object and is given the fill nested inside it.
    auto& slider = bar.object().addComponent<platform::Slider>();
    slider.setFillRect(&fill);
    // The bar only shows progress, so the player must not be able to drag it.
    slider.setInteractable(false);

    // After the caption: the caption is the page's first label.
    UiBuilder::label(root, "Title", "TIDELINES", {0.5f, 0.5f}, {0.0f, 300.0f}, {1000.0f, 180.0f},
                     130.0f);

    auto& page = canvas.object().addComponent<loading::LoadingPageManager>();
    page._textLoading = &caption;
    page._loadingSlider = &slider;
    // Goes with _sceneName below: the target scene is chosen by its name.
    page._type = loading::LoadingPageManager::Type::byName;
    page._sceneName = "Menu";
    page._leadIn = 0.4f;
}

} // namespace content
