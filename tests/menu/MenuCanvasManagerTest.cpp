// The menu's play button and the scene loads of GameSceneManager.
#include "menu/MenuCanvasManager.h"
#include "game/GameSceneManager.h"
#include "game/GameSettings.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// Registers three small scenes with the world's scene manager and counts how often Main is built,
// so a test can tell a real rebuild from a scene that merely stayed active.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        scenes.add("Menu", [this](World& w) {
            // The builder runs at load time and reads the fixture's settings then, so a test that
            // wants other settings has to replace them before it loads Menu.
            menuObject = &w.create("Menu Canvas");
            menuObject->addComponent<menu::MenuCanvasManager>()._gameSettings = settings;
        });
        scenes.add("Main", [this](World& w) {
            ++mainBuilds;
            w.create("Game");
        });
        scenes.add("Arena", std::vector<SceneManager::Step>{[](World& w) { w.create("a"); },
                                                            [](World& w) { w.create("b"); }});
    }
    void frame() { loop.runFrame(1.0 / 60.0); }
    // Valid only while the Menu scene is loaded, since menuObject keeps its old address after the
    // scene is replaced.
    menu::MenuCanvasManager* menuButton() const {
        return menuObject->getComponent<menu::MenuCanvasManager>();
    }

    // The world comes first because the loop and the scenes reference below are initialised from
    // it.
    World world;
    FrameLoop loop{world};
    SceneManager& scenes = world.system<SceneManager>();
    std::shared_ptr<GameSettings> settings = std::make_shared<GameSettings>();
    SceneObject* menuObject = nullptr;
    int mainBuilds = 0;
};

} // namespace

TEST_F(MenuTest, PlayReplacesTheMenuByTheGameSceneWithinTheCall) {
    scenes.load("Menu");
    frame();
    // Taken before Play because the raw menuObject pointer cannot tell that its object is gone.
    Ref<SceneObject> menu(menuObject);
    menuButton()->Play();
    EXPECT_EQ(scenes.activeSceneName(), "Main");
    EXPECT_EQ(mainBuilds, 1);
    EXPECT_FALSE(menu) << "the menu is gone";
    frame();
    // The extra frame must not build Main a second time from some load left pending.
    EXPECT_EQ(mainBuilds, 1);
}

TEST_F(MenuTest, PlayLoadsTheSceneTheSettingsName) {
    settings = std::make_shared<GameSettings>("Arena");
    scenes.load("Menu");
    menuButton()->Play();
    EXPECT_EQ(scenes.activeSceneName(), "Arena");
    EXPECT_EQ(mainBuilds, 0);
}

TEST_F(MenuTest, AnAsynchronousPlayReturnsAtOnceAndSwitchesLater) {
    scenes.load("Menu");
    GameSceneManager::Play(*settings, true);
    EXPECT_EQ(scenes.activeSceneName(), "Menu");
    // The number of frames a load takes is not fixed here. The limit of ten makes a load that
    // never completes fail the test instead of hanging it.
    for (int i = 0; i < 10 && scenes.activeSceneName() != "Main"; ++i) {
        frame();
    }
    EXPECT_EQ(scenes.activeSceneName(), "Main");
    EXPECT_EQ(mainBuilds, 1);
}

TEST_F(MenuTest, ReloadBuildsTheActiveSceneAgain) {
    scenes.load("Main");
    GameSceneManager::ReloadScene();
    // The first load counts as build 1, the reload as 2, the asynchronous reload as 3 and the
    // replay as 4.
    EXPECT_EQ(mainBuilds, 2);
    EXPECT_EQ(scenes.activeSceneName(), "Main");
    GameSceneManager::ReloadSceneAsync();
    // The asynchronous reload returns before anything is built, so the count still stands at 2.
    EXPECT_EQ(mainBuilds, 2);
    for (int i = 0; i < 10 && mainBuilds < 3; ++i) {
        frame();
    }
    EXPECT_EQ(mainBuilds, 3);
    GameSceneManager::Replay(*settings, false);
    EXPECT_EQ(mainBuilds, 4);
}

TEST_F(MenuTest, AnUnknownGameSceneIsLoggedAndTheMenuStays) {
    settings = std::make_shared<GameSettings>("Nowhere");
    scenes.load("Menu");
    // The capture must exist before Play so that it sees the error, whose text has to name the
    // scene that was asked for.
    LogCapture log;
    menuButton()->Play();
    EXPECT_TRUE(log.contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(scenes.activeSceneName(), "Menu");
}
