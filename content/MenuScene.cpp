// The menu's layout over the moving sea, its event system and its buttons:
// PLAY (the saved level), LEVELS, STORE, DEFENCE, PLAYGROUND and SETTINGS in
// one column that fits a screen whose short side is 1080 units, and the quit
// board the back key opens.
#include "content/MenuScene.h"

#include "content/DataAssets.h"
#include "content/Feedback.h"
#include "content/ScreenKit.h"
#include "management/PracticeRun.h"
#include "menu/BackKey.h"
#include "menu/MenuCanvasManager.h"
#include "platform/core/Callback.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content {

namespace {
constexpr const char* kPlayButtonName = "Play Button";
constexpr const char* kPlaygroundButtonName = "Playground Button";
using platform::Color;
using platform::Vec2;
} // namespace

void buildMenuScene(platform::World& world) {
    addSoundBoard(world);
    using platform::UiBuilder;
    // Back from a practice run: PLAY is the campaign again.
    management::PracticeRun::end();
    addSeaView(world);
    UiBuilder::eventSystem(world);
    auto& canvas = UiBuilder::canvas(world, "Menu Canvas");
    auto& root = canvas.transform();
    // A light veil: the water moves behind, the words stay readable.
    auto& veil = UiBuilder::stretched(root, "Veil");
    veil.object().addComponent<platform::Image>(Color(0.02f, 0.08f, 0.16f, 0.35f));
    veil.object().getComponent<platform::Image>()->setRaycastTarget(false);
    // Just above the column, which stays within 540 units of the middle.
    UiBuilder::label(root, "Title", "TIDELINES", {0.5f, 0.5f}, {0.0f, 410.0f}, {1000.0f, 170.0f},
                     120.0f);

    auto& menu = canvas.object().addComponent<menu::MenuCanvasManager>();
    menu._gameSettings = gameSettings();

    // The column: PLAY first and larger, centred a little below the middle
    // so that it clears the title on a landscape screen too.
    const Vec2 wide{560.0f, 112.0f};
    textButton(root, kPlayButtonName, "PLAY", Color(0.16f, 0.55f, 0.95f, 1.0f), {0.5f, 0.5f},
               {0.0f, 205.0f}, {620.0f, 130.0f}, 76.0f,
               platform::Callback<>::bind(&menu, &menu::MenuCanvasManager::Play));
    struct Entry {
        const char* name;
        const char* text;
        const char* scene;
        Color colour;
    };
    const Entry entries[] = {
        {"Levels Button", "LEVELS", "Levels", Color(0.12f, 0.45f, 0.62f, 1.0f)},
        {"Store Button", "STORE", "Store", Color(0.85f, 0.62f, 0.15f, 1.0f)},
        {"Defence Button", "DEFENCE", "Defence", Color(0.30f, 0.62f, 0.35f, 1.0f)},
        {kPlaygroundButtonName, "PLAYGROUND", "Playground", Color(0.55f, 0.38f, 0.85f, 1.0f)},
        {"Settings Button", "SETTINGS", "Settings", Color(0.35f, 0.42f, 0.52f, 1.0f)},
    };
    float y = 60.0f;
    for (const Entry& e : entries) {
        textButton(root, e.name, e.text, e.colour, {0.5f, 0.5f}, {0.0f, y}, wide, 56.0f,
                   platform::Callback<>(openScene(world, e.scene)));
        y -= 130.0f;
    }

    // The quit board: over everything, it takes every press.
    auto& board = UiBuilder::stretched(root, "Quit Board");
    board.object().addComponent<platform::Image>(Color(0.02f, 0.08f, 0.16f, 0.85f));
    UiBuilder::label(board.transform(), "Question", "QUIT TIDELINES?", {0.5f, 0.5f}, {0.0f, 200.0f},
                     {1000.0f, 140.0f}, 88.0f);
    textButton(board.transform(), "Quit Yes Button", "QUIT", Color(0.93f, 0.33f, 0.28f, 1.0f),
               {0.5f, 0.5f}, {0.0f, 0.0f}, wide, 56.0f,
               platform::Callback<>::bind(&menu, &menu::MenuCanvasManager::ConfirmQuit));
    textButton(board.transform(), "Quit No Button", "STAY", Color(0.16f, 0.55f, 0.95f, 1.0f),
               {0.5f, 0.5f}, {0.0f, -170.0f}, wide, 56.0f,
               platform::Callback<>::bind(&menu, &menu::MenuCanvasManager::CancelQuit));
    menu._quitBoard = &board.object();

    auto& key = canvas.object().addComponent<menu::BackKey>();
    key._onBack.add(platform::Callback<>::bind(&menu, &menu::MenuCanvasManager::Back));
}

// Scans the world's buttons and returns the first with the play button's name, or null when there
// is none. The caller does not own the result and must not keep it past a scene load.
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
