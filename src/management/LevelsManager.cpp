// Level selection from the saved progress, guarded against a stored index outside the list.
#include "management/LevelsManager.h"

#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameSettings.h"
#include "game/SaveSystem.h"
#include "main/GameLevel.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>

namespace management {

// Reads the static _currentLevel, so callers need no manager instance. Null until Initialize has
// picked a level, and again if the list was empty.
main::GameLevel* LevelsManager::currentLevel() {
    return _currentLevel.get();
}

void LevelsManager::Initialize() {
    assert(_gameManager && _gameManager->gameData() &&
           "LevelsManager: set _gameManager, and its _gameData, in the scene");
    assert(!_levels.empty() && "LevelsManager: author at least one level in _levels");
    // The assert is gone in builds with NDEBUG, so an empty list is handled here too. It also
    // keeps last at 0 or more below, as std::clamp needs its low bound not above its high one.
    if (_levels.empty()) {
        _currentLevel.reset();
        return;
    }
    const std::int32_t stored = _gameManager->gameData()->GetIDLevel();
    const std::int32_t last = totalLevels() - 1;
    // With 5 levels last is 4: a stored 7 plays index 4, a stored -1 plays index 0.
    std::int32_t index = std::clamp(stored, 0, last);
    if (index != stored) {
        // _reported is needed besides the index: -1 is both the initial _reportedBadIndex and a
        // possible bad value, which would otherwise go unlogged.
        if (!_reported || _reportedBadIndex != stored) {
            const bool testing = _gameManager->gameData()->gameSettings() &&
                                 _gameManager->gameData()->gameSettings()->isTestingMode;
            platform::Log::warning("{}: {} {} is outside the {} levels; playing level index {}",
                                   testing ? "game settings" : SaveSystem::playerPath(),
                                   testing ? "indexTestLevel" : "idLevel", stored, totalLevels(),
                                   index);
            _reported = true;
            _reportedBadIndex = stored;
        }
    }
    _currentLevel = _levels[static_cast<std::size_t>(index)].get();
}

void LevelsManager::Validate() {
    if (!_gameManager) {
        _gameManager = world().findFirst<GameManager>();
    }
    // The settings get a copy of the count, so a later change to _levels reaches them only when
    // this runs again.
    if (_gameManager && _gameManager->settings()) {
        _gameManager->settings()->totalLevels = totalLevels();
    }
}

// _currentLevel is static and would otherwise keep its reference after this manager is gone.
void LevelsManager::onTeardown() {
    _currentLevel.reset();
}

} // namespace management
