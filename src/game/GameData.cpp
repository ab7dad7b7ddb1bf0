// Progression of the saved record: the fixed list in order, then random levels for ever.
#include "game/GameData.h"

#include "game/SaveSystem.h"

#include <algorithm>
#include <cassert>
#include <limits>

void GameData::Awake() {
    if (_fileName.empty()) {
        SaveSystem::LoadPlayer(_data);
    } else {
        SaveSystem::LoadPlayer(_data, _fileName);
    }
}

void GameData::StartAt(std::int32_t idLevel) {
    _data.Reset();
    _data.idLevel = idLevel;
    _data.playerLevel = idLevel + 1;
    Save();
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
    if (_fileName.empty()) {
        SaveSystem::SavePlayer(_data);
    } else {
        SaveSystem::SavePlayer(_data, _fileName);
    }
}

void GameData::ResetData() {
    _data.Reset();
    Save();
}
