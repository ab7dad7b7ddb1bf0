// The game scene's main canvas as authored: the game panel the ship counters sit
// on, the play panel with the level caption, and the win and lose panels with
// their next and replay buttons, run by a MainCanvasManager. The play panel
// also holds the pause and fast-forward buttons in its top corners. Over them
// all the pause board, shown by a PauseManager while the game is paused, with
// its resume, restart and menu buttons. The play panel and the caption take no pointer hits, so
// presses go through to the battle; the pause board takes them all.
#pragma once

#include <memory>

class GameManager;
class GameSettings;
namespace management {
class MainCanvasManager;
class PauseButton;
class PauseManager;
class PlaySpeed;
} // namespace management
namespace platform {
class Button;
class Canvas;
class RectTransform;
class SceneObject;
class Text;
class World;
} // namespace platform

namespace content {

struct MainCanvas {
    platform::Canvas* canvas = nullptr;
    management::MainCanvasManager* manager = nullptr;
    // Full screen, below the panels: GameCore places the counters on it.
    platform::RectTransform* gamePanel = nullptr;
    platform::SceneObject* playPanel = nullptr;
    platform::SceneObject* winPanel = nullptr;
    platform::SceneObject* losePanel = nullptr;
    // The dimmed board with "PAUSED", on top of everything.
    platform::SceneObject* pauseBoard = nullptr;
    management::PauseManager* pauseManager = nullptr;
    // On the pause board: ends the player's own pause (the key and the pause button).
    platform::Button* resume = nullptr;
    // On the pause board: the level again from its start, and the menu.
    platform::Button* restart = nullptr;
    platform::Button* pauseMenu = nullptr;
    // The end panels' way out to the menu.
    platform::Button* winMenu = nullptr;
    platform::Button* loseMenu = nullptr;
    // The win panel's lines: stars, time, best time, "NEW BEST"; the lose
    // panel's account of what was left.
    platform::Text* winStars = nullptr;
    platform::Text* winTime = nullptr;
    platform::Text* winBest = nullptr;
    platform::Text* winNewBest = nullptr;
    platform::Text* loseLeft = nullptr;
    platform::Text* caption = nullptr;
    platform::Button* nextButton = nullptr;
    platform::Button* replayButton = nullptr;
    // On the play panel: pause at the top left, fast-forward at the top right.
    platform::Button* pause = nullptr;
    platform::Button* speed = nullptr;
    management::PauseButton* pauseButton = nullptr;
    management::PlaySpeed* playSpeed = nullptr;
};

// Whether levels start at the speed of the player's settings (default) or
// always at 1x: a recorded run starts at 1x, as its replay (played with
// default settings) will.
void setStartSpeedFromSettings(bool fromSettings);

// Builds the canvas in the scene being built and sets gameManager's
// _mainCanvasManager. Call it while the scene is built (before the hooks run).
// The scene needs an EventSystem for the buttons to take the pointer.
MainCanvas buildMainCanvas(platform::World& world, GameManager& gameManager,
                           std::shared_ptr<GameSettings> settings);

// The win panel's next button and the lose panel's replay button while their
// panel is shown, else none (what a player can press at a level's end).
platform::Button* findNextButton(platform::World& world);
platform::Button* findReplayButton(platform::World& world);
// The play panel's pause and fast-forward buttons while it is shown.
platform::Button* findPauseButton(platform::World& world);
platform::Button* findSpeedButton(platform::World& world);
// The pause board's resume button while the board is shown.
platform::Button* findResumeButton(platform::World& world);
// The pause board's restart and menu buttons while the board is shown.
platform::Button* findRestartButton(platform::World& world);
platform::Button* findPauseMenuButton(platform::World& world);
// The menu button of the end panel shown, if any.
platform::Button* findEndMenuButton(platform::World& world);
// Any active button of the current scene by its object's name, else none.
platform::Button* findShownButton(platform::World& world, const char* name);

} // namespace content
