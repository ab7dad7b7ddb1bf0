// Shared fixture of the game-flow tests: a private data directory, the two data
// assets, and a game scene built the way content builds it (GameManager,
// LevelsManager with level templates, MainCanvasManager with its panels).
#pragma once

#include "game/GameData.h"
#include "game/GameDelegate.h"
#include "game/GameManager.h"
#include "game/GameSettings.h"
#include "game/SaveSystem.h"
#include "main/GameLevel.h"
#include "management/LevelsManager.h"
#include "management/MainCanvasManager.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileStore.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace flowtest {

// A fresh persistent data directory for one test, removed afterwards.
class TempDataDir {
public:
    TempDataDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tidelines-flow-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr) << "cannot create a temporary data directory";
        path_ = pattern;
        platform::DataDirectory::setOverride(path_);
    }
    ~TempDataDir() {
        platform::DataDirectory::setOverride("");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::string& path() const { return path_; }
    std::string playerFile() const { return path_ + "/player.data"; }

private:
    std::string path_;
};

inline std::vector<std::uint8_t> readFile(const std::string& path) {
    auto bytes = platform::FileStore::readBinary(path);
    return bytes ? bytes.value() : std::vector<std::uint8_t>{};
}

inline void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(platform::FileStore::writeBinary(path, bytes).ok());
}

// The game scene of the flow: built inside a hook batch so that every reference
// is set before the hooks run, as a scene load does.
struct FlowScene {
    GameManager* manager = nullptr;
    management::LevelsManager* levels = nullptr;
    management::MainCanvasManager* canvas = nullptr;
    platform::SceneObject* playPanel = nullptr;
    platform::SceneObject* winPanel = nullptr;
    platform::SceneObject* losePanel = nullptr;
    platform::Text* caption = nullptr;
    std::vector<platform::SceneObject*> levelTemplates;
};

// Level templates are named "Level <index>" so that a copy tells which level it is.
inline FlowScene buildFlowScene(platform::World& world, int levelCount,
                                const std::shared_ptr<GameData>& data,
                                const std::shared_ptr<GameSettings>& settings) {
    FlowScene s;
    for (int i = 0; i < levelCount; ++i) {
        auto& level = world.createTemplate("Level " + std::to_string(i));
        level.addComponent<main::GameLevel>();
        s.levelTemplates.push_back(&level);
    }
    platform::World::HookBatch batch(world);
    auto& canvasObject = world.create("Main Canvas");
    s.playPanel = &world.create("OnPlay Panel", canvasObject.transform());
    s.winPanel = &world.create("Win Panel", canvasObject.transform());
    s.losePanel = &world.create("Lose Panel", canvasObject.transform());
    s.caption = &world.create("Caption", s.playPanel->transform()).addComponent<platform::Text>();
    s.winPanel->setActive(false);
    s.losePanel->setActive(false);

    auto& managers = world.create("Game Manager");
    s.levels = &managers.addComponent<management::LevelsManager>();
    s.canvas = &canvasObject.addComponent<management::MainCanvasManager>();
    s.manager = &managers.addComponent<GameManager>();
    for (auto* level : s.levelTemplates) {
        s.levels->_levels.push_back(level->getComponent<main::GameLevel>());
    }
    s.levels->_gameManager = s.manager;
    s.canvas->_gameManager = s.manager;
    s.canvas->_gameSettings = settings;
    s.canvas->_onPlayPanel = s.playPanel;
    s.canvas->_winPanel = s.winPanel;
    s.canvas->_losePanel = s.losePanel;
    s.canvas->_textLevel = s.caption;
    s.manager->_levelsManager = s.levels;
    s.manager->_mainCanvasManager = s.canvas;
    s.manager->_gameData = data;
    s.manager->_settings = settings;
    settings->totalLevels = levelCount;
    return s;
}

// The level index a copy was made from ("Level 3" -> 3), or -1.
inline int levelIndexOf(const platform::SceneObject* copy) {
    if (copy == nullptr || copy->name().rfind("Level ", 0) != 0) {
        return -1;
    }
    return std::stoi(copy->name().substr(6));
}

// The flow's scenes have no battle: GameLevel's line about the missing GameCore is
// expected; every other line is passed on to stderr when the test ends.
class BattlelessLog {
public:
    BattlelessLog() = default;
    ~BattlelessLog() {
        for (const auto& line : capture_.lines()) {
            if (line.text.find("no GameCore") == std::string::npos) {
                std::fprintf(stderr, "[%s] %s\n", platform::Log::levelName(line.level),
                             line.text.c_str());
            }
        }
    }
    BattlelessLog(const BattlelessLog&) = delete;
    BattlelessLog& operator=(const BattlelessLog&) = delete;

private:
    platform::LogCapture capture_;
};

class FlowTest : public ::testing::Test {
protected:
    FlowTest() {
        settings = std::make_shared<GameSettings>();
        data = std::make_shared<GameData>(settings);
    }

    // Loads the progress (as content does when the scene is built) and builds the scene.
    FlowScene& build(int levelCount) {
        data->Awake();
        scene = buildFlowScene(world, levelCount, data, settings);
        return scene;
    }
    void frame() { loop.runFrame(1.0 / 60.0); }
    int playedLevel() const { return levelIndexOf(management::LevelsManager::levelGO.get()); }

    BattlelessLog log_;
    TempDataDir dir;
    platform::World world;
    platform::FrameLoop loop{world};
    std::shared_ptr<GameSettings> settings;
    std::shared_ptr<GameData> data;
    FlowScene scene;
};

} // namespace flowtest
