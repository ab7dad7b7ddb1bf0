// The flow's authored scenes through the real pointer path: the loading page
// hands over to the menu, the menu's play button loads the game scene, and the
// main canvas's next and replay buttons restart the game in place.
#include "content/LoadingScene.h"
#include "content/MainCanvas.h"
#include "content/MainScene.h"
#include "content/MenuScene.h"
#include "game/FlowFixture.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace flowtest;
using platform::Vec2;

namespace {

// Walks the screens by pressing their buttons where they are drawn, instead of calling their
// handlers. Each press is a tap at a button's screen position followed by one frame, after which
// the active scene, the caption or the playing state is checked. Wins and losses are forced on the
// game manager, since only the buttons that follow them are of interest. The last test turns this
// round and checks that the canvas catches no press during play.
Vec2 centreOf(const platform::Button& b) {
    return b.object().getComponent<platform::RectTransform>()->screenPosition();
}

class FlowScenesTest : public FlowTest {
protected:
    // Swaps the world's pointer source for a scripted one and keeps a reference to it, so taps
    // enter where real input would.
    FlowScenesTest()
        : pointer(world.system<platform::Pointer>().useSource<platform::ScriptedPointer>()) {}
    ~FlowScenesTest() override { content::resetMainAssets(); }

    platform::ScriptedPointer& pointer;
};

} // namespace

TEST_F(FlowScenesTest, LoadingLeadsToTheMenuWhosePlayButtonLoadsTheGame) {
    auto& scenes = world.system<platform::SceneManager>();
    int mainBuilds = 0;
    scenes.add("Loading", [](platform::World& w) { content::buildLoadingScene(w); });
    scenes.add("Menu", [](platform::World& w) { content::buildMenuScene(w); });
    // The game scene is reduced to one object and a counter: the test asks only whether the scene
    // is reached, and how often it is built.
    scenes.add("Main", [&](platform::World& w) {
        ++mainBuilds;
        w.create("Game");
    });
    scenes.load("Loading");
    frame();
    auto* caption = world.findFirst<platform::Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "LOADING .");
    ASSERT_NE(world.findFirst<platform::Slider>(), nullptr);
    // Waits for the scene to change by itself, but for at most 300 frames, so a loading page that
    // never ends fails the next assertion and does not hang.
    for (int i = 0; i < 300 && scenes.activeSceneName() == "Loading"; ++i) {
        frame();
    }
    ASSERT_EQ(scenes.activeSceneName(), "Menu");
    frame();
    auto* play = content::findPlayButton(world);
    ASSERT_NE(play, nullptr);
    pointer.tap(centreOf(*play));
    frame();
    EXPECT_EQ(scenes.activeSceneName(), "Main");
    // One tap must load the scene once; a press handled twice would show here.
    EXPECT_EQ(mainBuilds, 1);
}

TEST_F(FlowScenesTest, NextAndReplayArePressedThroughThePointer) {
    data->Awake();
    std::vector<platform::SceneObject*> templates;
    for (int i = 0; i < 3; ++i) {
        templates.push_back(&world.createTemplate("Level " + std::to_string(i)));
        templates.back()->addComponent<main::GameLevel>();
    }
    content::MainCanvas canvas;
    GameManager* game = nullptr;
    {
        // The two managers point at each other, so both are created before either is wired, and
        // all of it happens inside the batch.
        platform::World::HookBatch batch(world);
        platform::UiBuilder::eventSystem(world);
        auto& managers = world.create("Managers");
        auto& levels = managers.addComponent<management::LevelsManager>();
        game = &managers.addComponent<GameManager>();
        game->_levelsManager = &levels;
        game->_gameData = data;
        game->_settings = settings;
        levels._gameManager = game;
        for (auto* t : templates) {
            levels._levels.push_back(t->getComponent<main::GameLevel>());
        }
        // Matches the three templates registered above.
        settings->totalLevels = 3;
        canvas = content::buildMainCanvas(world, *game, settings);
    }
    // Building the canvas also registers its manager with the game; nothing in this test sets that
    // link.
    EXPECT_EQ(game->mainCanvasManager(), canvas.manager);
    frame();
    EXPECT_EQ(canvas.caption->text(), "LEVEL 01");
    // The finders return null while their panel is not up, so this means there is no next button
    // during play.
    EXPECT_EQ(content::findNextButton(world), nullptr);

    game->MakeWin();
    auto* next = content::findNextButton(world);
    ASSERT_NE(next, nullptr);
    pointer.tap(centreOf(*next));
    frame();
    EXPECT_TRUE(GameManager::isPlaying());
    // The caption counts from one and the played index from zero: index 1 reads "LEVEL 02".
    EXPECT_EQ(canvas.caption->text(), "LEVEL 02");
    EXPECT_EQ(playedLevel(), 1);
    EXPECT_EQ(content::findNextButton(world), nullptr);

    game->MakeLost();
    auto* replay = content::findReplayButton(world);
    ASSERT_NE(replay, nullptr);
    pointer.tap(centreOf(*replay));
    frame();
    EXPECT_TRUE(GameManager::isPlaying());
    EXPECT_EQ(canvas.caption->text(), "LEVEL 02");
    // After a loss, replay keeps both the caption and the index, whereas next moved them on by
    // one.
    EXPECT_EQ(playedLevel(), 1);
}

TEST_F(FlowScenesTest, WhilePlayingNoPartOfTheCanvasTakesAPress) {
    content::MainCanvas canvas;
    build(1);
    {
        platform::World::HookBatch batch(world);
        platform::UiBuilder::eventSystem(world);
        canvas = content::buildMainCanvas(world, *scene.manager, settings);
    }
    frame();
    std::vector<platform::RaycastResult> hits;
    // The second point lies on the caption itself, which is shown during play but must let presses
    // through.
    for (Vec2 at : {Vec2(540.0f, 960.0f), canvas.caption->rectTransform().screenPosition(),
                    Vec2(20.0f, 20.0f)}) {
        // Emptied for each point, so that a hit is blamed on the right one.
        hits.clear();
        platform::EventSystem::current()->raycastAll(at, hits);
        EXPECT_TRUE(hits.empty()) << "a press at " << at.x << "," << at.y << " hits the canvas";
    }
}
