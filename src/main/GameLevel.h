// The behaviour on each level template's root: places a copy of its level at the
// world origin and hands it to the battle.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>

class GameCore;
namespace management {
class LevelsManager;
}

namespace main {

class GameLevel : public platform::Behaviour {
    PLATFORM_COMPONENT(GameLevel)
public:
    // Copies this level into the scene (LevelsManager::levelGO) and starts the battle on it.
    void ShowEnvironemnt();

    // --- authored ---
    platform::Ref<management::LevelsManager> _levelsManager; // not read
    // Found in the scene on first use when not authored.
    platform::Ref<GameCore> _gameCore;
    // When set, fills this template (its ships) the first time it is placed, and is
    // then cleared: a game of many levels builds only the ones it plays.
    std::function<void(platform::SceneObject& root)> _fillTemplate;
};

} // namespace main
