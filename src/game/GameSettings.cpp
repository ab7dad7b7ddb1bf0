// The random level draw of GameSettings.
#include "game/GameSettings.h"

#include "platform/core/Random.h"

std::int32_t GameSettings::GetRandomLevelID() const {
    return platform::Random::shared().range(startRandomLevel, totalLevels);
}
