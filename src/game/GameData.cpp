// Progression of the saved record: the fixed list in order, then random levels for ever.
#include "game/GameData.h"

#include "game/SaveSystem.h"

#include <algorithm>
#include <cassert>
#include <limits>

void GameData::Awake() {
    SaveSystem::LoadPlayer(_data);
}

std::int32_t GameData::GetIDLevel() const {
    if (_gameSettings && _gameSettings->isTestingMode) {
        return _gameSettings->indexTestLevel;
    }
    return _data.idLevel;
}

void GameData::OnWin(std::int32_t totalLevels) {
    assert(_gameSettings && "GameData: give it the GameSettings asset before a level is won");
    if (_data.randomLevels) {
        _data.idLevel = _gameSettings->GetRandomLevelID();
    } else if (_data.idLevel < 0) {
        // A negative stored index (an edited file) was played as the first level;
        // stepping up from it one win at a time would replay that level for ever.
        _data.idLevel = std::min(1, totalLevels - 1);
    } else if (_data.idLevel < totalLevels - 1) {
        _data.idLevel += 1;
    } else {
        _data.randomLevels = true;
        _data.idLevel = _gameSettings->GetRandomLevelID();
    }
    // An edited file may already hold the largest number; it stays there
    // instead of overflowing.
    if (_data.playerLevel < std::numeric_limits<std::int32_t>::max()) {
        _data.playerLevel += 1;
    }
    Save();
}

void GameData::Save() const {
    SaveSystem::SavePlayer(_data);
}

void GameData::ResetData() {
    _data.Reset();
    Save();
}
