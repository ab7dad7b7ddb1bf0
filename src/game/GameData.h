// The player's saved progress (an authored data asset): reads the progress file
// when it is loaded, advances the record after a win and saves every change.
#pragma once

#include "data/IAwaka.h"
#include "data/IResetData.h"
#include "game/Data.h"
#include "game/GameSettings.h"

#include <cstdint>
#include <memory>
#include <string>

class GameData : public data::IResetData, public data::IAwaka {
public:
    GameData() = default;
    explicit GameData(std::shared_ptr<GameSettings> gameSettings)
        : _gameSettings(std::move(gameSettings)) {}

    // Load hook: reads the progress file. Runs once, when a scene first uses
    // the asset (its AssetSlot in content).
    void Awake() override;

    // indexTestLevel in testing mode, else the stored level index.
    std::int32_t GetIDLevel() const;
    // Advances the progress after a win (the end of the fixed list is judged by
    // totalLevels) and saves it. A negative stored index counts as the first level;
    // the player level stops at the largest 32-bit number.
    void OnWin(std::int32_t totalLevels);
    // A loss leaves the progress as it is.
    void OnLost() {}
    void Save() const;
    // Back to the defaults, saved at once (an authoring-time operation).
    void ResetData() override;

    std::int32_t playerLevel() const { return _data.playerLevel; }
    std::int32_t idLevel() const { return GetIDLevel(); }
    const Data& data() const { return _data; }
    const std::shared_ptr<GameSettings>& gameSettings() const { return _gameSettings; }
    void setGameSettings(std::shared_ptr<GameSettings> settings) {
        _gameSettings = std::move(settings);
    }
    // The progress file this record is kept in; empty: SaveSystem's own. A
    // practice run keeps its record in a file of its own, so the campaign's
    // progress is never moved by it.
    const std::string& fileName() const { return _fileName; }
    void setFileName(std::string name) { _fileName = std::move(name); }
    // Starts the record at a level (a practice run's first level) and saves it.
    void StartAt(std::int32_t idLevel);

private:
    Data _data;
    std::shared_ptr<GameSettings> _gameSettings;
    std::string _fileName;
};
