// The menu's layout, its event system and the play button's binding.
#include "content/MenuScene.h"

#include "content/DataAssets.h"
#include "content/Feedback.h"
#include "menu/MenuCanvasManager.h"
#include "platform/core/Callback.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/UiBuilder.h"

namespace content {

namespace {
constexpr const char* kPlayButtonName = "Play Button";
constexpr const char* kStoreButtonName = "Store Button";
constexpr const char* kDefenceButtonName = "Defence Button";
constexpr const char* kPlaygroundButtonName = "Playground Button";

platform::Text& label(platform::RectTransform& rect, const char* text, float size) {
    auto& t = rect.object().addComponent<platform::Text>(text);
    t.setFontSize(size);
    t.setBold(true);
    t.setAlignment(platform::TextAlignment::MiddleCenter);
    t.setColor(platform::Color(1.0f));
    t.setRaycastTarget(false);
    return t;
}
} // namespace

void buildMenuScene(platform::World& world) {
    addSoundBoard(world);
    using platform::UiBuilder;
    UiBuilder::eventSystem(world);
    auto& canvas = UiBuilder::canvas(world, "Menu Canvas");
    auto& root = canvas.transform();
    auto& background = UiBuilder::stretched(root, "Background");
    background.object().addComponent<platform::Image>(platform::Color(0.02f, 0.08f, 0.16f, 1.0f));
    background.object().getComponent<platform::Image>()->setRaycastTarget(false);
    label(UiBuilder::placed(root, "Title", {0.5f, 0.5f}, {0.0f, 380.0f}, {1000.0f, 200.0f}),
          "TIDELINES", 120.0f);

    auto& menu = canvas.object().addComponent<menu::MenuCanvasManager>();
    menu._gameSettings = gameSettings();

    auto& play =
        UiBuilder::placed(root, kPlayButtonName, {0.5f, 0.5f}, {0.0f, -200.0f}, {560.0f, 190.0f});
    play.object().addComponent<platform::Image>(platform::Color(0.16f, 0.55f, 0.95f, 1.0f));
    auto& button = play.object().addComponent<platform::Button>();
    button.onClick.add(platform::Callback<>::bind(&menu, &menu::MenuCanvasManager::Play));
    label(UiBuilder::stretched(play.transform(), "Play Label"), "PLAY", 72.0f);

    // The sandbox scenes, one column below the play button.
    auto& store =
        UiBuilder::placed(root, kStoreButtonName, {0.5f, 0.5f}, {0.0f, -420.0f}, {560.0f, 150.0f});
    store.object().addComponent<platform::Image>(platform::Color(0.85f, 0.62f, 0.15f, 1.0f));
    store.object().addComponent<platform::Button>().onClick.add([&world] {
        // The menu (this button included) is torn down inside this call.
        world.system<platform::SceneManager>().load("Store");
    });
    label(UiBuilder::stretched(store.transform(), "Store Label"), "STORE", 60.0f);

    auto& defence = UiBuilder::placed(root, kDefenceButtonName, {0.5f, 0.5f}, {0.0f, -600.0f},
                                      {560.0f, 150.0f});
    defence.object().addComponent<platform::Image>(platform::Color(0.30f, 0.62f, 0.35f, 1.0f));
    defence.object().addComponent<platform::Button>().onClick.add([&world] {
        // The menu (this button included) is torn down inside this call.
        world.system<platform::SceneManager>().load("Defence");
    });
    label(UiBuilder::stretched(defence.transform(), "Defence Label"), "DEFENCE", 60.0f);

    auto& playground = UiBuilder::placed(root, kPlaygroundButtonName, {0.5f, 0.5f}, {0.0f, -780.0f},
                                         {560.0f, 150.0f});
    playground.object().addComponent<platform::Image>(platform::Color(0.55f, 0.38f, 0.85f, 1.0f));
    playground.object().addComponent<platform::Button>().onClick.add(
        [&world] { world.system<platform::SceneManager>().load("Playground"); });
    label(UiBuilder::stretched(playground.transform(), "Playground Label"), "PLAYGROUND", 60.0f);
}

platform::Button* findPlayButton(platform::World& world) {
    for (auto* b : world.findAll<platform::Button>()) {
        if (b->object().name() == kPlayButtonName) {
            return b;
        }
    }
    return nullptr;
}

platform::Button* findPlaygroundButton(platform::World& world) {
    for (auto* b : world.findAll<platform::Button>()) {
        if (b->object().name() == kPlaygroundButtonName) {
            return b;
        }
    }
    return nullptr;
}

} // namespace content
