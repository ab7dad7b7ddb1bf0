// Placing a level: a copy of the template at the origin, handed to the battle.
#include "main/GameLevel.h"

#include "management/LevelsManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace main {

void GameLevel::ShowEnvironemnt() {
    auto& copy = world().instantiate(object(), platform::Vec3(0.0f), platform::kIdentity);
    management::LevelsManager::levelGO = &copy;
}

} // namespace main
