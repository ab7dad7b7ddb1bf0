// The way through the game with the scripted pointer and the back key: every
// menu button reaches its screen and BACK or Esc returns; the menu asks before
// quitting; pause -> MENU -> PLAY resumes the saved level; a practice run from
// the level map leaves the campaign's progress file as it was and records the
// best time; settings and best times survive a restart of the program.
#include "ProgramRun.h"
#include "data/SaverFixture.h"
#include "demo/StoreScreen.h"
#include "game/Data.h"
#include "game/GameManager.h"
#include "game/PauseCauses.h"
#include "game/SaveSystem.h"
#include "game/ShipCounter.h"
#include "game/StreamData.h"
#include "management/BestTimes.h"
#include "management/PlaySpeed.h"
#include "management/PracticeRun.h"
#include "menu/LevelMap.h"
#include "platform/app/AppActivity.h"
#include "platform/core/Log.h"
#include "platform/storage/FileStore.h"
#include "platform/ui/RoundedImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

using testrun::ProgramRun;

namespace {

class WayThroughTest : public ::testing::Test {
protected:
    ~WayThroughTest() override { management::PracticeRun::end(); }

    // The campaign's progress as a saved game would have it.
    void saveProgress(int idLevel) {
        Data d;
        d.idLevel = idLevel;
        d.playerLevel = idLevel + 1;
        ASSERT_TRUE(SaveSystem::SavePlayer(d));
    }
    std::optional<std::string> progressBytes() {
        return savertest::fileText(SaveSystem::playerPath());
    }
    // The text of a label under a level's cell on the map.
    static std::string cellText(menu::LevelMap& map, int level, const std::string& label) {
        platform::Button* cell = map.cellButton(level);
        if (cell == nullptr) {
            return "";
        }
        auto& t = cell->object().transform();
        for (std::size_t i = 0; i < t.childCount(); ++i) {
            auto& o = t.child(i).object();
            if (o.name() == label) {
                return o.getComponent<platform::Text>()->text();
            }
        }
        return "";
    }

    savertest::TempDataDir dir;
    platform::LogCapture quiet; // the stand-in services log every call
};

} // namespace

TEST_F(WayThroughTest, EveryMenuButtonReachesItsScreenAndBackOrEscReturns) {
    struct Case {
        const char* button;
        const char* scene;
        const char* back;
    };
    ProgramRun run;
    for (const Case c : {Case{"Levels Button", "Levels", "Back Button"},
                         Case{"Store Button", "Store", "Back Button"},
                         Case{"Defence Button", "Defence", "Back Button"},
                         Case{"Playground Button", "Playground", "Menu Button"},
                         Case{"Settings Button", "Settings", "Back Button"}}) {
        SCOPED_TRACE(c.scene);
        run.scenes().load("Menu");
        run.frames(2);
        ASSERT_TRUE(run.tap(c.button));
        EXPECT_EQ(run.scene(), c.scene);
        ASSERT_TRUE(run.tap(c.back));
        EXPECT_EQ(run.scene(), "Menu");
        ASSERT_TRUE(run.tap(c.button));
        EXPECT_EQ(run.scene(), c.scene);
        run.pressBack();
        EXPECT_EQ(run.scene(), "Menu");
    }
    ASSERT_TRUE(run.tap("Play Button"));
    EXPECT_EQ(run.scene(), "Main");
}

TEST_F(WayThroughTest, EscOnTheMenuAsksBeforeQuitting) {
    ProgramRun run;
    run.scenes().load("Menu");
    run.frames(2);
    auto& activity = run.world.system<platform::AppActivity>();
    EXPECT_EQ(content::findShownButton(run.world, "Quit Yes Button"), nullptr);
    run.pressBack();
    ASSERT_NE(content::findShownButton(run.world, "Quit Yes Button"), nullptr);
    // Esc again, or STAY, keeps the game.
    run.pressBack();
    EXPECT_EQ(content::findShownButton(run.world, "Quit Yes Button"), nullptr);
    run.pressBack();
    ASSERT_TRUE(run.tap("Quit No Button"));
    EXPECT_EQ(content::findShownButton(run.world, "Quit Yes Button"), nullptr);
    EXPECT_FALSE(activity.quitRequested());
    run.pressBack();
    ASSERT_TRUE(run.tap("Quit Yes Button"));
    EXPECT_TRUE(activity.quitRequested());
}

TEST_F(WayThroughTest, PauseThenMenuThenPlayResumesTheSavedLevel) {
    saveProgress(3);
    ProgramRun run;
    run.scenes().load("Menu");
    run.frames(2);
    ASSERT_TRUE(run.tap("Play Button"));
    ASSERT_EQ(run.scene(), "Main");
    run.frames(2);
    EXPECT_EQ(run.text("Level Caption"), "LEVEL 04");

    // RESTART plays the level again from its start, unpaused.
    ASSERT_TRUE(run.tap("Pause Button"));
    EXPECT_TRUE(PauseCauses::paused());
    ASSERT_TRUE(run.tap("Restart Button"));
    EXPECT_FALSE(PauseCauses::paused());
    EXPECT_TRUE(GameManager::isPlaying());
    EXPECT_EQ(run.text("Level Caption"), "LEVEL 04");

    ASSERT_TRUE(run.tap("Pause Button"));
    ASSERT_TRUE(run.tap("Pause Menu Button"));
    EXPECT_EQ(run.scene(), "Menu");
    EXPECT_EQ(run.world.time().timeScale(), 1.0f) << "the pause ends with the game scene";
    ASSERT_TRUE(run.tap("Play Button"));
    ASSERT_EQ(run.scene(), "Main");
    run.frames(2);
    EXPECT_EQ(run.text("Level Caption"), "LEVEL 04");
    EXPECT_TRUE(GameManager::isPlaying());

    // The end panels lead to the menu too.
    run.world.findFirst<GameManager>()->MakeLost();
    run.frames(2);
    EXPECT_NE(run.text("Left"), "");
    ASSERT_NE(content::findEndMenuButton(run.world), nullptr);
    ASSERT_TRUE(run.tap("Lose Menu Button"));
    EXPECT_EQ(run.scene(), "Menu");
}

TEST_F(WayThroughTest, APracticeWinLeavesTheProgressFileAsItWasAndRecordsTheBest) {
    saveProgress(5);
    const std::optional<std::string> before = progressBytes();
    ASSERT_TRUE(before.has_value());
    ProgramRun run;
    run.scenes().load("Menu");
    run.frames(2);
    ASSERT_TRUE(run.tap("Levels Button"));
    auto* map = run.world.findFirst<menu::LevelMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->openCount(), 6);
    // A locked level cannot be chosen.
    ASSERT_NE(map->cellButton(8), nullptr);
    EXPECT_FALSE(map->cellButton(8)->interactable());
    EXPECT_EQ(cellText(*map, 8, "Lock"), "LOCKED");
    ASSERT_TRUE(run.tap("Level 3"));
    ASSERT_EQ(run.scene(), "Main");
    run.frames(30);
    EXPECT_EQ(run.text("Level Caption"), "LEVEL 03");

    run.world.findFirst<GameManager>()->MakeWin();
    run.frames(2);
    EXPECT_EQ(progressBytes(), before) << "the campaign's progress file is untouched";
    const management::LevelBest best = management::BestTimes::read(2);
    EXPECT_TRUE(best.won());
    EXPECT_NEAR(best.bestTime, 0.5f, 0.1f) << "the game seconds played";
    EXPECT_EQ(run.text("Time"), "TIME " + management::BestTimes::format(best.bestTime));
    EXPECT_NE(content::findShownButton(run.world, "Win Menu Button"), nullptr);
    EXPECT_EQ(run.text("New Best"), "NEW BEST");

    // NEXT plays the next practice level; the campaign still has not moved.
    ASSERT_TRUE(run.tap("Next Button"));
    EXPECT_EQ(run.text("Level Caption"), "LEVEL 04");
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/" + management::PracticeRun::fileName()));
    EXPECT_EQ(progressBytes(), before);

    ASSERT_TRUE(run.tap("Pause Button"));
    ASSERT_TRUE(run.tap("Pause Menu Button"));
    ASSERT_TRUE(run.tap("Levels Button"));
    map = run.world.findFirst<menu::LevelMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(cellText(*map, 2, "Best"), "BEST " + management::BestTimes::format(best.bestTime));
    EXPECT_EQ(cellText(*map, 2, "Stars"), "\u2605\u2605\u2605");
    EXPECT_EQ(cellText(*map, 3, "Best"), "NOT WON YET");
    // PLAY is the campaign again.
    ASSERT_TRUE(run.tap("Back Button"));
    ASSERT_TRUE(run.tap("Play Button"));
    run.frames(2);
    EXPECT_EQ(run.text("Level Caption"), "LEVEL 06");
}

TEST_F(WayThroughTest, SettingsAndBestTimesSurviveARestartOfTheProgram) {
    {
        ProgramRun run;
        run.scenes().load("Settings");
        run.frames(2);
        EXPECT_EQ(run.text("Sound Button Label"), "ON");
        ASSERT_TRUE(run.tap("Sound Button"));
        EXPECT_EQ(run.text("Sound Button Label"), "OFF");
        ASSERT_TRUE(run.tap("Start Speed Button"));
        EXPECT_EQ(run.text("Start Speed Button Label"), "2\u00d7");
        ASSERT_TRUE(run.tap("Volume Down Button"));
        EXPECT_EQ(run.text("Volume Value"), "70%");
        ASSERT_TRUE(run.tap("Patterns Button"));
        EXPECT_EQ(run.text("Patterns Button Label"), "ALWAYS");
        EXPECT_TRUE(management::BestTimes::record(0, 12.4f, 3));
        EXPECT_FALSE(management::BestTimes::record(0, 20.0f, 1)) << "slower is no best";
    }
    ProgramRun restarted;
    restarted.scenes().load("Settings");
    restarted.frames(2);
    EXPECT_EQ(restarted.text("Sound Button Label"), "OFF");
    EXPECT_EQ(restarted.text("Start Speed Button Label"), "2\u00d7");
    EXPECT_EQ(restarted.text("Volume Value"), "70%");
    EXPECT_EQ(restarted.text("Patterns Button Label"), "ALWAYS");
    restarted.scenes().load("Levels");
    restarted.frames(2);
    auto* map = restarted.world.findFirst<menu::LevelMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(cellText(*map, 0, "Best"), "BEST 0:12");
    EXPECT_EQ(cellText(*map, 0, "Stars"), "\u2605\u2605\u2605");

    // A level starts at the stored speed and says so for a moment.
    restarted.scenes().load("Main");
    restarted.frames(2);
    auto* speed = restarted.world.findFirst<management::PlaySpeed>();
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->factor(), 2.0f);
    EXPECT_TRUE(speed->noticeShown());
    EXPECT_EQ(restarted.text("Speed Notice Label"), "STARTS AT 2\u00d7");
    restarted.frames(static_cast<int>(management::PlaySpeed::kNoticeSeconds * 60.0) + 5);
    EXPECT_FALSE(speed->noticeShown());
    // Patterns everywhere: each side's badge has a shape of its own.
    for (const auto& ref : *StreamData::shipCounters) {
        const ShipCounter* counter = ref.get();
        ASSERT_NE(counter, nullptr);
        const auto side = static_cast<std::size_t>(counter->currType);
        ASSERT_LT(side, counter->sideCornerRadii.size());
        EXPECT_EQ(counter->counterImage->cornerRadius(), counter->sideCornerRadii[side]);
    }
    // A press changes this level's speed; the next level starts at the setting again.
    ASSERT_TRUE(restarted.tap("Speed Button"));
    EXPECT_EQ(speed->factor(), 4.0f);
    restarted.world.findFirst<GameManager>()->StartGame();
    EXPECT_EQ(speed->factor(), 2.0f);
}

TEST_F(WayThroughTest, ADamagedBestRecordIsSetAsideWithOneWarningAndTheMapOpens) {
    const std::string key = "management.LevelBest" + management::BestTimes::keyFor(0);
    ProgramRun run;
    ASSERT_TRUE(platform::PreferenceStore::shared().set(key, "{\"bestTime\":").ok());
    platform::LogCapture log;
    run.scenes().load("Levels");
    run.frames(2);
    auto* map = run.world.findFirst<menu::LevelMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(cellText(*map, 0, "Best"), "NOT WON YET");
    EXPECT_EQ(savertest::errorWarnings(log), 1);
    EXPECT_FALSE(savertest::stored(key).has_value());
    EXPECT_EQ(savertest::stored(key + ".damaged"), "{\"bestTime\":");
    // The next win is stored as usual.
    EXPECT_TRUE(management::BestTimes::record(0, 30.0f, 2));
    EXPECT_EQ(management::BestTimes::read(0).stars, 2);
}

TEST_F(WayThroughTest, TheStoresBuyFollowsTheCountShownAndARefusalSaysWhy) {
    ProgramRun run;
    run.scenes().load("Store");
    run.frames(2);
    // 2500 coins: the sloop (3000) is out of reach, and a press says by how much.
    EXPECT_EQ(run.text("Store Notice"), "");
    ASSERT_TRUE(run.tap("Product 1 Button"));
    EXPECT_EQ(run.text("Store Notice"), "NEED 500 MORE COINS");
    // +1000 counts up over a second: BUY lights only once the figure covers the price.
    ASSERT_TRUE(run.tap("Add 1000 Button"));
    EXPECT_NE(run.text("Balance"), "3.50K") << "still counting";
    EXPECT_EQ(run.text("Product 1 Button Label"), "BUY 3.00K");
    auto* screen = run.world.findFirst<demo::StoreScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->actionOf(1), demo::StoreScreen::Action::Cannot);
    run.frames(90);
    EXPECT_EQ(run.text("Balance"), "3.50K");
    EXPECT_EQ(screen->actionOf(1), demo::StoreScreen::Action::Buy);
    // The notice's moment ends; a spend the balance cannot cover says so.
    run.frames(30);
    EXPECT_EQ(run.text("Store Notice"), "");
    ASSERT_TRUE(run.tap("Product 1 Button"));
    EXPECT_EQ(run.text("Balance"), "500");
    ASSERT_TRUE(run.tap("Spend 500 Button"));
    ASSERT_TRUE(run.tap("Spend 500 Button"));
    EXPECT_EQ(run.text("Store Notice"), "NOT ENOUGH COINS TO SPEND 500");
    EXPECT_EQ(run.text("Balance"), "0");
}
