// Placing a level: a copy of the template at the origin, handed to the battle.
#include "main/GameLevel.h"

#include "game/GameCore.h"
#include "management/LevelsManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace main {

void GameLevel::ShowEnvironemnt() {
    if (_fillTemplate) {
        // Cleared first, so neither a second placing nor the copy fills again.
        auto fill = std::move(_fillTemplate);
        _fillTemplate = nullptr;
        fill(object());
    }
    auto& copy = world().instantiate(object(), platform::Vec3(0.0f), platform::kIdentity);
    management::LevelsManager::levelGO = &copy;
    if (!_gameCore) {
        _gameCore = world().findFirst<GameCore>();
    }
    if (auto* core = _gameCore.get()) {
        core->StartLevel(&copy);
    } else {
        platform::Log::error("GameLevel: there is no GameCore in the scene; \"{}\" is placed "
                             "without a battle",
                             copy.name());
    }
}

} // namespace main
