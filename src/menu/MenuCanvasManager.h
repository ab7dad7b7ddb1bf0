// The menu screen's play button: loads the game scene named by GameSettings.
#pragma once

#include "platform/core/Behaviour.h"

#include <memory>

class GameSettings;

namespace menu {

class MenuCanvasManager : public platform::Behaviour {
    PLATFORM_COMPONENT(MenuCanvasManager)
public:
    // Bound to the play button: replaces the menu by the game scene within the call.
    void Play();

    // --- authored ---
    std::shared_ptr<GameSettings> _gameSettings;
};

} // namespace menu
