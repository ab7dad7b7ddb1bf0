// Level selection: the saved index picks the level; an index outside the list
// (an old or edited progress file, or a test level beyond it) is logged and a
// level inside the list is played; teardown clears the current level.
#include "game/FlowFixture.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace flowtest;
using platform::LogCapture;
using platform::LogLevel;

// The index counts from zero, so 3 means the fourth template. The record has to be saved before
// build, and the current level is the template's own component, available without running a frame.
TEST_F(FlowTest, TheSavedIndexPicksTheLevel) {
    ASSERT_TRUE(SaveSystem::SavePlayer(Data{3, 4, false}));
    build(5);
    EXPECT_EQ(scene.levels->totalLevels(), 5);
    EXPECT_EQ(management::LevelsManager::currentLevel(),
              scene.levelTemplates[3]->getComponent<main::GameLevel>());
}

TEST_F(FlowTest, AnIndexOutsideTheListIsLoggedAndALevelInsideIsPlayed) {
    struct Case {
        int stored;
        int played;
    };
    // Indices are pulled to the nearer end of a three-level list: 57 and 3, one past the last,
    // give 2, and negative ones give 0. The lowest int is written as a subtraction because
    // 2147483648 does not fit in an int.
    for (const Case c : {Case{57, 2}, Case{3, 2}, Case{-1, 0}, Case{-2147483647 - 1, 0}}) {
        SCOPED_TRACE(c.stored);
        // Each case has its own data directory, world and game data, so no record or level carries
        // over from the case before.
        TempDataDir caseDir;
        ASSERT_TRUE(SaveSystem::SavePlayer(Data{c.stored, 9, false}));
        platform::World caseWorld;
        platform::FrameLoop caseLoop{caseWorld};
        auto caseSettings = std::make_shared<GameSettings>();
        auto caseData = std::make_shared<GameData>(caseSettings);
        caseData->Awake();
        // The capture starts before the scene is built, so warnings raised during the build or in
        // the first frame are both caught.
        LogCapture log;
        auto s = buildFlowScene(caseWorld, 3, caseData, caseSettings);
        caseLoop.runFrame(1.0 / 60.0);
        EXPECT_EQ(levelIndexOf(management::LevelsManager::levelGO.get()), c.played);
        EXPECT_TRUE(GameManager::isPlaying());
        EXPECT_TRUE(log.contains(LogLevel::Warning, caseDir.playerFile()));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "idLevel " + std::to_string(c.stored)));
        int reports = 0;
        for (const auto& line : log.lines()) {
            reports += line.text.find("idLevel") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(reports, 1) << "one bad record is reported once";
        EXPECT_EQ(caseData->data().idLevel, c.stored) << "the record is left as it was";
    }
}

// Winning raises the player level from 41 to 42 and switches to random levels. With
// startRandomLevel at 1 and three levels in the list, the next pick must be 1 or 2.
TEST_F(FlowTest, WinningAnOutOfListLevelMovesToRandomLevels) {
    settings->startRandomLevel = 1;
    ASSERT_TRUE(SaveSystem::SavePlayer(Data{40, 41, false}));
    LogCapture log;
    build(3);
    frame();
    scene.manager->MakeWin();
    EXPECT_TRUE(data->data().randomLevels);
    EXPECT_EQ(data->playerLevel(), 42);
    scene.manager->StartGame();
    EXPECT_GE(playedLevel(), 1);
    EXPECT_LE(playedLevel(), 2);
}

// Progress continues from the level really played, 0, and not from the stored -5, which would give
// -4 and be played as level 0 again. Two wins lead to index 2 and raise the player level from 6 to
// 8.
TEST_F(FlowTest, WinningANegativeIndexPlayedAsTheFirstLevelMovesOnToTheSecond) {
    ASSERT_TRUE(SaveSystem::SavePlayer(Data{-5, 6, false}));
    LogCapture log;
    build(3);
    frame();
    ASSERT_EQ(playedLevel(), 0);
    scene.manager->MakeWin();
    scene.manager->StartGame();
    EXPECT_EQ(playedLevel(), 1);
    scene.manager->MakeWin();
    scene.manager->StartGame();
    EXPECT_EQ(playedLevel(), 2);
    EXPECT_EQ(data->data(), (Data{2, 8, false}));
}

// A win still advances the record from 2 to 3, but the level played stays at indexTestLevel both
// before and after it.
TEST_F(FlowTest, TestingModePlaysTheTestLevelWhateverTheRecordSays) {
    settings->isTestingMode = true;
    settings->indexTestLevel = 1;
    ASSERT_TRUE(SaveSystem::SavePlayer(Data{2, 3, false}));
    build(4);
    frame();
    EXPECT_EQ(playedLevel(), 1);
    scene.manager->MakeWin();
    scene.manager->StartGame();
    EXPECT_EQ(playedLevel(), 1);
    EXPECT_EQ(data->data(), (Data{3, 4, false}));
}

TEST_F(FlowTest, TheDefaultTestLevelBeyondAShortListIsGuardedToo) {
    settings->isTestingMode = true; // indexTestLevel keeps its default 100
    LogCapture log;
    build(4);
    frame();
    // The index 100 is pulled back to the last of four levels, just as a saved index would be.
    EXPECT_EQ(playedLevel(), 3);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "indexTestLevel 100"));
}

TEST_F(FlowTest, ValidateFindsTheGameManagerAndSetsTheLevelCount) {
    build(6);
    // The reference and the count are cleared first, so the values checked below can only come
    // from Validate.
    scene.levels->_gameManager.reset();
    settings->totalLevels = 0;
    scene.levels->Validate();
    EXPECT_EQ(scene.levels->_gameManager.get(), scene.manager);
    EXPECT_EQ(settings->totalLevels, 6);
}

// The current level is held statically and would outlive its scene, so it must be null once the
// manager's object has been destroyed at the end of the frame.
TEST_F(FlowTest, TeardownClearsTheCurrentLevel) {
    build(2);
    frame();
    ASSERT_NE(management::LevelsManager::currentLevel(), nullptr);
    world.destroy(&scene.levels->object());
    frame();
    EXPECT_EQ(management::LevelsManager::currentLevel(), nullptr);
}
