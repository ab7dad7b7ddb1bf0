// The main canvas's layout on the 1080 x 1920 reference screen.
#include "content/MainCanvas.h"

#include "game/GameManager.h"
#include "management/MainCanvasManager.h"
#include "platform/core/Callback.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/UiBuilder.h"

#include <string>
#include <utility>

namespace content {

namespace {

constexpr const char* kNextButtonName = "Next Button";
constexpr const char* kReplayButtonName = "Replay Button";

using platform::Color;
using platform::UiBuilder;
using platform::Vec2;

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kShade{0.02f, 0.08f, 0.16f, 0.72f};
const Color kNextColour{0.16f, 0.55f, 0.95f, 1.0f};
const Color kReplayColour{0.93f, 0.33f, 0.28f, 1.0f};

platform::Text& label(platform::Transform& parent, std::string name, std::string text, Vec2 anchor,
                      Vec2 position, Vec2 size, float fontSize) {
    auto& rect = UiBuilder::placed(parent, std::move(name), anchor, position, size);
    auto& t = rect.object().addComponent<platform::Text>(std::move(text));
    t.setFontSize(fontSize);
    t.setBold(true);
    t.setAlignment(platform::TextAlignment::MiddleCenter);
    t.setColor(kWhite);
    // Words take no presses: they must not stop the battle's input or a button's.
    t.setRaycastTarget(false);
    return t;
}

platform::Button& button(platform::Transform& parent, std::string name, std::string text,
                         Color colour, platform::Callback<> onClick) {
    auto& rect = UiBuilder::placed(parent, name, {0.5f, 0.5f}, {0.0f, -220.0f}, {520.0f, 170.0f});
    rect.object().addComponent<platform::Image>(colour);
    auto& b = rect.object().addComponent<platform::Button>();
    b.onClick.add(std::move(onClick));
    label(rect.transform(), name + " Label", std::move(text), {0.5f, 0.5f}, {0.0f, 0.0f},
          {520.0f, 170.0f}, 64.0f);
    return b;
}

platform::Button* shownButton(platform::World& world, const char* name) {
    // Only active, enabled components are found: a hidden panel's button is not.
    for (auto* b : world.findAll<platform::Button>()) {
        if (b->object().name() == name) {
            return b;
        }
    }
    return nullptr;
}

// A full-screen end panel, shaded, hidden until its event.
platform::SceneObject& endPanel(platform::Transform& parent, std::string name, std::string title) {
    auto& rect = UiBuilder::stretched(parent, std::move(name));
    rect.object().addComponent<platform::Image>(kShade);
    label(rect.transform(), "Title", std::move(title), {0.5f, 0.5f}, {0.0f, 160.0f},
          {900.0f, 160.0f}, 96.0f);
    rect.object().setActive(false);
    return rect.object();
}

} // namespace

MainCanvas buildMainCanvas(platform::World& world, GameManager& gameManager,
                           std::shared_ptr<GameSettings> settings) {
    MainCanvas c;
    c.canvas = &UiBuilder::canvas(world, "Main Canvas");
    auto& root = c.canvas->transform();
    c.manager = &c.canvas->object().addComponent<management::MainCanvasManager>();

    // Counters go here; anchored at the bottom-left like the counter template.
    c.gamePanel = &UiBuilder::stretched(root, "Game Panel");

    auto& play = UiBuilder::stretched(root, "OnPlay Panel");
    c.playPanel = &play.object();
    c.caption = &label(play.transform(), "Level Caption", "LEVEL 01", {0.5f, 1.0f}, {0.0f, -170.0f},
                       {800.0f, 140.0f}, 80.0f);

    c.winPanel = &endPanel(root, "Win Panel", "LEVEL COMPLETE");
    c.nextButton =
        &button(c.winPanel->transform(), kNextButtonName, "NEXT", kNextColour,
                platform::Callback<>::bind(c.manager, &management::MainCanvasManager::Next));
    c.losePanel = &endPanel(root, "Lose Panel", "LEVEL FAILED");
    c.replayButton =
        &button(c.losePanel->transform(), kReplayButtonName, "REPLAY", kReplayColour,
                platform::Callback<>::bind(c.manager, &management::MainCanvasManager::Replay));

    c.manager->_gameManager = &gameManager;
    c.manager->_gameSettings = std::move(settings);
    c.manager->_onPlayPanel = c.playPanel;
    c.manager->_winPanel = c.winPanel;
    c.manager->_losePanel = c.losePanel;
    c.manager->_textLevel = c.caption;
    gameManager._mainCanvasManager = c.manager;
    return c;
}

platform::Button* findNextButton(platform::World& world) {
    return shownButton(world, kNextButtonName);
}

platform::Button* findReplayButton(platform::World& world) {
    return shownButton(world, kReplayButtonName);
}

} // namespace content
