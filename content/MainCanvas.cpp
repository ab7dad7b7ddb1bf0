// The main canvas's layout on the 1080 x 1920 reference screen.
#include "content/MainCanvas.h"

#include "content/DataAssets.h"
#include "game/GameManager.h"
#include "management/MainCanvasManager.h"
#include "management/PauseButton.h"
#include "management/PauseManager.h"
#include "management/PlaySpeed.h"
#include "platform/core/Callback.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RoundedImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/UiBuilder.h"

#include <string>
#include <utility>

namespace content {

namespace {

// Lays out the battle's canvas (play controls, win and lose panels, pause board), binds each
// button to the component that carries out its action, and links the canvas manager with the game
// manager both ways. The names here are shared: the builder gives them to the buttons and the
// finders at the end look the buttons up by them, so a button is found only while it is shown.
// Panels are created in drawing order, with the pause board last. The start speed option has to be
// set before the canvas is built, since it is read only then.
constexpr const char* kNextButtonName = "Next Button";
constexpr const char* kReplayButtonName = "Replay Button";
constexpr const char* kPauseButtonName = "Pause Button";
constexpr const char* kSpeedButtonName = "Speed Button";
constexpr const char* kResumeButtonName = "Resume Button";
constexpr const char* kRestartButtonName = "Restart Button";
constexpr const char* kPauseMenuButtonName = "Pause Menu Button";
constexpr const char* kWinMenuButtonName = "Win Menu Button";
constexpr const char* kLoseMenuButtonName = "Lose Menu Button";

using platform::Color;
using platform::UiBuilder;
using platform::Vec2;

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kShade{0.02f, 0.08f, 0.16f, 0.72f};
// Lighter than the end panels: the paused battle stays in view.
const Color kPauseShade{0.02f, 0.08f, 0.16f, 0.55f};
const Color kNextColour{0.16f, 0.55f, 0.95f, 1.0f};
const Color kReplayColour{0.93f, 0.33f, 0.28f, 1.0f};
// The way out: quieter than the button that plays on.
const Color kMenuColour{0.20f, 0.30f, 0.42f, 1.0f};
const Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
// The play panel's small buttons: dark and half see-through over the water.
const Color kControlColour{0.02f, 0.08f, 0.16f, 0.6f};
// Also the size of the speed label, so the text is laid out over the whole button.
const Vec2 kControlSize{136.0f, 136.0f};

// Process-wide, like the options that set it.
bool startSpeedFromSettings = true;

// The panels fit a screen whose short side is 1080 units: everything lies
// within 540 units of the centre, so landscape screens hold them too.
platform::Button& button(platform::Transform& parent, std::string name, std::string text,
                         Color colour, float y, platform::Callback<> onClick) {
    // The name is copied, not moved, because the label's name is made from it below.
    auto& rect = UiBuilder::placed(parent, name, {0.5f, 0.5f}, {0.0f, y}, {520.0f, 150.0f});
    rect.object().addComponent<platform::Image>(colour);
    auto& b = rect.object().addComponent<platform::Button>();
    b.onClick.add(std::move(onClick));
    UiBuilder::label(rect.transform(), name + " Label", std::move(text), {0.5f, 0.5f}, {0.0f, 0.0f},
                     {520.0f, 150.0f}, 60.0f);
    return b;
}

platform::Button* shownButton(platform::World& world, const char* name) {
    return findShownButton(world, name);
}

// A small rounded button in a top corner of the play panel, level with the caption.
platform::Button& controlButton(platform::Transform& parent, std::string name, Vec2 anchor,
                                Vec2 position, platform::Callback<> onClick) {
    // The caller adds the face, bars or a label, as children of the returned button.
    auto& rect = UiBuilder::placed(parent, std::move(name), anchor, position, kControlSize);
    rect.object().addComponent<platform::RoundedImage>(kControlColour, 28.0f);
    auto& b = rect.object().addComponent<platform::Button>();
    b.onClick.add(std::move(onClick));
    return b;
}

// A full-screen end panel, shaded, hidden until its event.
platform::SceneObject& endPanel(platform::Transform& parent, std::string name, std::string title) {
    auto& rect = UiBuilder::stretched(parent, std::move(name));
    rect.object().addComponent<platform::Image>(kShade);
    UiBuilder::label(rect.transform(), "Title", std::move(title), {0.5f, 0.5f}, {0.0f, 390.0f},
                     {1000.0f, 140.0f}, 96.0f);
    // Only hides the panel: callers go on adding children to it, and these stay hidden with it.
    rect.object().setActive(false);
    return rect.object();
}

} // namespace

// Affects canvases built after the call; one that already exists keeps the settings it was given.
void setStartSpeedFromSettings(bool fromSettings) {
    startSpeedFromSettings = fromSettings;
}

// Returns plain pointers to objects that the world holds, so they are of use only as long as this
// scene's objects exist. It also changes gameManager, which must outlive the canvas manager's use
// of it.
MainCanvas buildMainCanvas(platform::World& world, GameManager& gameManager,
                           std::shared_ptr<GameSettings> settings) {
    MainCanvas c;
    c.canvas = &UiBuilder::canvas(world, "Main Canvas");
    auto& root = c.canvas->transform();
    // Created before any button, since the bind helper below hands this pointer to their
    // callbacks.
    c.manager = &c.canvas->object().addComponent<management::MainCanvasManager>();

    // Counters go here; anchored at the bottom-left like the counter template.
    c.gamePanel = &UiBuilder::stretched(root, "Game Panel");

    auto& play = UiBuilder::stretched(root, "OnPlay Panel");
    c.playPanel = &play.object();
    c.caption = &UiBuilder::label(play.transform(), "Level Caption", "LEVEL 01", {0.5f, 1.0f},
                                  {0.0f, -170.0f}, {800.0f, 140.0f}, 80.0f);

    // Pause (two bars) at the top left, fast-forward (its speed) at the top right.
    c.pauseButton = &c.canvas->object().addComponent<management::PauseButton>();
    c.pause =
        &controlButton(play.transform(), kPauseButtonName, {0.0f, 1.0f}, {100.0f, -170.0f},
                       platform::Callback<>::bind(c.pauseButton, &management::PauseButton::Pause));
    // Bars 22 wide with centres 40 apart leave a gap of 18 between them.
    for (float x : {-20.0f, 20.0f}) {
        auto& bar =
            UiBuilder::placed(c.pause->transform(), "Bar", {0.5f, 0.5f}, {x, 0.0f}, {22.0f, 68.0f});
        // The bars let presses through to the button beneath; otherwise its middle would not
        // respond.
        bar.object().addComponent<platform::RoundedImage>(kWhite, 5.0f).setRaycastTarget(false);
    }
    // On the canvas as well, so hiding the play panel does not switch it off.
    c.playSpeed = &c.canvas->object().addComponent<management::PlaySpeed>();
    c.speed =
        &controlButton(play.transform(), kSpeedButtonName, {1.0f, 1.0f}, {-100.0f, -170.0f},
                       platform::Callback<>::bind(c.playSpeed, &management::PlaySpeed::Cycle));
    // Starts as "1×"; PlaySpeed gets the label so that it can show another speed.
    c.playSpeed->_label = &UiBuilder::label(c.speed->transform(), "Speed Label", "1\u00d7",
                                            {0.5f, 0.5f}, {0.0f, 0.0f}, kControlSize, 60.0f);
    // Below the speed button: the speed a level starts at, for a moment.
    auto& notice = UiBuilder::placed(play.transform(), "Speed Notice", {1.0f, 1.0f},
                                     {-200.0f, -290.0f}, {380.0f, 76.0f});
    // The notice lies over the battle, so its background must not take presses meant for the
    // water.
    notice.object()
        .addComponent<platform::RoundedImage>(kControlColour, 20.0f)
        .setRaycastTarget(false);
    c.playSpeed->_noticeText =
        &UiBuilder::label(notice.transform(), "Speed Notice Label", "", {0.5f, 0.5f}, {0.0f, 0.0f},
                          {380.0f, 76.0f}, 40.0f);
    c.playSpeed->_notice = &notice.object();
    if (startSpeedFromSettings) {
        // With the option off, _settings is left as PlaySpeed's own default.
        c.playSpeed->_settings = playerSettings();
    }

    // Reads c only while this function runs. The callbacks are bound to the manager, not to the
    // local c, which is gone after the return.
    auto bind = [&c](void (management::MainCanvasManager::*op)()) {
        return platform::Callback<>::bind(c.manager, op);
    };
    c.winPanel = &endPanel(root, "Win Panel", "LEVEL COMPLETE");
    auto& win = c.winPanel->transform();
    // The stars, time and best labels start empty and are handed out through the returned struct;
    // the manager itself is given only the panels and the level caption.
    c.winStars =
        &UiBuilder::label(win, "Stars", "", {0.5f, 0.5f}, {0.0f, 250.0f}, {900.0f, 140.0f}, 120.0f);
    c.winStars->setColor(kGold);
    c.winTime =
        &UiBuilder::label(win, "Time", "", {0.5f, 0.5f}, {0.0f, 120.0f}, {1000.0f, 90.0f}, 64.0f);
    c.winBest =
        &UiBuilder::label(win, "Best", "", {0.5f, 0.5f}, {0.0f, 40.0f}, {1000.0f, 70.0f}, 48.0f);
    c.winNewBest = &UiBuilder::label(win, "New Best", "NEW BEST", {0.5f, 0.5f}, {0.0f, -40.0f},
                                     {1000.0f, 70.0f}, 52.0f);
    c.winNewBest->setColor(kGold);
    // Hidden by its own flag, so showing the win panel does not show it: it has to be switched on
    // separately for a new best.
    c.winNewBest->object().setActive(false);
    // Button centres are 180 apart and the buttons 150 high, which leaves 30 between them. The
    // lose panel uses the same two heights, so its buttons stand in the same places.
    c.nextButton = &button(win, kNextButtonName, "NEXT", kNextColour, -180.0f,
                           bind(&management::MainCanvasManager::Next));
    c.winMenu = &button(win, kWinMenuButtonName, "MENU", kMenuColour, -360.0f,
                        bind(&management::MainCanvasManager::ToMenu));

    c.losePanel = &endPanel(root, "Lose Panel", "LEVEL FAILED");
    auto& lose = c.losePanel->transform();
    c.loseLeft =
        &UiBuilder::label(lose, "Left", "", {0.5f, 0.5f}, {0.0f, 150.0f}, {1000.0f, 200.0f}, 52.0f);
    // Same place as NEXT, but a name of its own, so a search for one never finds the other.
    c.replayButton = &button(lose, kReplayButtonName, "REPLAY", kReplayColour, -180.0f,
                             bind(&management::MainCanvasManager::Replay));
    c.loseMenu = &button(lose, kLoseMenuButtonName, "MENU", kMenuColour, -360.0f,
                         bind(&management::MainCanvasManager::ToMenu));

    // Last, so it is drawn and hit above the panels; its image takes every press.
    auto& board = UiBuilder::stretched(root, "Pause Board");
    board.object().addComponent<platform::Image>(kPauseShade);
    UiBuilder::label(board.transform(), "Title", "PAUSED", {0.5f, 0.5f}, {0.0f, 260.0f},
                     {900.0f, 160.0f}, 112.0f);
    // The buttons added below are children of the hidden board, so they appear and disappear with
    // it.
    board.object().setActive(false);
    // RESUME goes to the PauseButton component that also pauses; RESTART and MENU go to the canvas
    // manager.
    c.resume = &button(board.transform(), kResumeButtonName, "RESUME", kNextColour, 40.0f,
                       platform::Callback<>::bind(c.pauseButton, &management::PauseButton::Resume));
    c.restart = &button(board.transform(), kRestartButtonName, "RESTART", kReplayColour, -140.0f,
                        bind(&management::MainCanvasManager::Restart));
    c.pauseMenu = &button(board.transform(), kPauseMenuButtonName, "MENU", kMenuColour, -320.0f,
                          bind(&management::MainCanvasManager::ToMenu));
    c.pauseBoard = &board.object();
    // Kept on the canvas because the board starts hidden, and a component on it would be inactive
    // too.
    c.pauseManager = &c.canvas->object().addComponent<management::PauseManager>();
    c.pauseManager->_board = c.pauseBoard;

    // The wiring comes last, when every panel pointer in c is set; a panel added to the manager
    // needs its line here as well.
    c.manager->_gameManager = &gameManager;
    // Hands over this function's share of the settings; the parameter is empty afterwards.
    c.manager->_gameSettings = std::move(settings);
    c.manager->_onPlayPanel = c.playPanel;
    c.manager->_winPanel = c.winPanel;
    c.manager->_losePanel = c.losePanel;
    c.manager->_textLevel = c.caption;
    // The link back, so the game manager can reach the canvas manager.
    gameManager._mainCanvasManager = c.manager;
    return c;
}

// Gives null until the win panel is shown, so callers can poll it to learn that the level was won.
platform::Button* findNextButton(platform::World& world) {
    return shownButton(world, kNextButtonName);
}

platform::Button* findPauseButton(platform::World& world) {
    return shownButton(world, kPauseButtonName);
}

platform::Button* findSpeedButton(platform::World& world) {
    return shownButton(world, kSpeedButtonName);
}

platform::Button* findResumeButton(platform::World& world) {
    return shownButton(world, kResumeButtonName);
}

// Finds the lose panel's button only; the pause board's RESTART has its own finder.
platform::Button* findReplayButton(platform::World& world) {
    return shownButton(world, kReplayButtonName);
}

platform::Button* findRestartButton(platform::World& world) {
    return shownButton(world, kRestartButtonName);
}

platform::Button* findPauseMenuButton(platform::World& world) {
    return shownButton(world, kPauseMenuButtonName);
}

// Tries the win panel's MENU first, then the lose panel's. The pause board's MENU has another name
// and is not returned here, so an answer means that an end panel is showing.
platform::Button* findEndMenuButton(platform::World& world) {
    if (platform::Button* b = shownButton(world, kWinMenuButtonName)) {
        return b;
    }
    return shownButton(world, kLoseMenuButtonName);
}

// Answers the first shown button with this name, or null. Names should stay unique among buttons
// shown together, or the result depends on the order of the search.
platform::Button* findShownButton(platform::World& world, const char* name) {
    // Only active, enabled components are found: a hidden panel's button is not.
    for (auto* b : world.findAll<platform::Button>()) {
        if (b->object().name() == name) {
            return b;
        }
    }
    return nullptr;
}

} // namespace content
