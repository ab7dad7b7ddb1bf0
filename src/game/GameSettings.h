// The game's level settings and the name of the game scene (an authored data asset).
// Content creates one and shares it with the behaviours that reference it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

class GameSettings {
public:
    GameSettings() = default;
    explicit GameSettings(std::string mainSceneName) : _mainSceneName(std::move(mainSceneName)) {}

    const std::string& mainSceneName() const { return _mainSceneName; }

    // A level index drawn from [startRandomLevel, totalLevels).
    std::int32_t GetRandomLevelID() const;

    // While set, the level played is always indexTestLevel.
    bool isTestingMode = false;
    std::int32_t indexTestLevel = 100;
    // Kept equal to the length of the level list by LevelsManager::Validate.
    std::int32_t totalLevels = 0;
    // Levels below it are met only in the fixed list, never drawn at random.
    std::int32_t startRandomLevel = 0;

private:
    std::string _mainSceneName = "Main";
};
