// The play button's operation.
#include "menu/MenuCanvasManager.h"

#include "game/GameSceneManager.h"
#include "game/GameSettings.h"
#include "platform/app/AppActivity.h"
#include "platform/core/World.h"

#include <cassert>

namespace menu {

// Turns the menu's button and back key presses into scene changes or a quit request. Play and Open
// hand over to GameSceneManager, while quitting takes two steps: Back shows the board, and
// ConfirmQuit asks AppActivity to end the run. The board's active flag is the only record that the
// question is open.
void MenuCanvasManager::Play() {
    assert(_gameSettings && "MenuCanvasManager: set _gameSettings in the menu scene");
    // The menu (this object included) is torn down inside this call; touch nothing after it.
    GameSceneManager::Play(*_gameSettings, false);
}

void MenuCanvasManager::Open(const std::string& sceneName) {
    GameSceneManager::Open(sceneName);
}

void MenuCanvasManager::onCreate() {
    if (auto* board = _quitBoard.get()) {
        board->setActive(false);
    }
}

// Without a board set, the back key does nothing here.
void MenuCanvasManager::Back() {
    if (auto* board = _quitBoard.get()) {
        board->setActive(!board->activeSelf());
    }
}

bool MenuCanvasManager::quitAsked() const {
    const auto* board = _quitBoard.get();
    return board != nullptr && board->activeSelf();
}

void MenuCanvasManager::ConfirmQuit() {
    world().system<platform::AppActivity>().requestQuit();
}

void MenuCanvasManager::CancelQuit() {
    if (auto* board = _quitBoard.get()) {
        board->setActive(false);
    }
}

} // namespace menu
