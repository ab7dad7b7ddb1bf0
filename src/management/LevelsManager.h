// The ordered list of level templates and the level chosen by the saved progress.
// Publishes the current level and the copy of it placed in the scene.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/PerWorld.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <cstdint>
#include <vector>

class GameManager;
namespace main {
class GameLevel;
}

namespace management {

class LevelsManager : public platform::Behaviour {
    PLATFORM_COMPONENT(LevelsManager)
public:
    // The level chosen by the last Initialize; none once the manager is torn down.
    static main::GameLevel* currentLevel();
    // The copy of the current level in the scene (set by GameLevel, destroyed at
    // the next start).
    static inline platform::PerWorld<platform::Ref<platform::SceneObject>> levelGO;

    // currentLevel = the level the saved progress designates. A stored index
    // outside the list is logged and a level inside the list is played instead.
    void Initialize();
    std::int32_t totalLevels() const { return static_cast<std::int32_t>(_levels.size()); }
    // Authoring: finds the GameManager when missing and sets the settings' level count.
    void Validate();

    // --- authored ---
    // Level templates, index = level index; each root carries a GameLevel.
    std::vector<platform::Ref<main::GameLevel>> _levels;
    platform::Ref<GameManager> _gameManager;

    void onTeardown() override;

private:
    static inline platform::PerWorld<platform::Ref<main::GameLevel>> _currentLevel;
    // The last out-of-list index reported, so that one bad record logs once.
    std::int32_t _reportedBadIndex = -1;
    bool _reported = false;
};

} // namespace management
