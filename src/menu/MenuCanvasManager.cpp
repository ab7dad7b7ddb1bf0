// The play button's operation.
#include "menu/MenuCanvasManager.h"

#include "game/GameSceneManager.h"
#include "game/GameSettings.h"

#include <cassert>

namespace menu {

void MenuCanvasManager::Play() {
    assert(_gameSettings && "MenuCanvasManager: set _gameSettings in the menu scene");
    // The menu (this object included) is torn down inside this call; touch nothing after it.
    GameSceneManager::Play(*_gameSettings, false);
}

} // namespace menu
