// The "Defence" scene: reached from the menu and left by its back button,
// and run to the end headless: one side is left, the label says which (within
// its bar), and nothing is logged at error level.
#include "content/DefenceScene.h"
#include "content/MainScene.h"
#include "content/MenuScene.h"
#include "content/Scenes.h"
#include "content/StoreScene.h"
#include "data/SaverFixture.h"
#include "main/CharactersInfo.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using main::CharactersInfo;

// Drives the defence scene from outside, by loading it or tapping buttons, stepping frames of a
// sixtieth of a second and reading what is left. One test follows the way in from the menu and
// back out, and the other plays the battle to its end under two seeds. The character totals are
// static, so they also show whether a scene cleaned up after itself. Main assets are reset before
// and after a test to keep one from affecting the next.
class DefenceSceneTest : public ::testing::Test {
protected:
    DefenceSceneTest()
        : pointer(world.system<platform::Pointer>().useSource<platform::ScriptedPointer>()) {
        content::resetMainAssets();
        content::registerScenes(world);
    }
    ~DefenceSceneTest() override { content::resetMainAssets(); }

    platform::SceneManager& scenes() { return world.system<platform::SceneManager>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            loop.runFrame(1.0 / 60.0);
        }
    }
    // Presses at the button's place on the screen through the scripted pointer, then runs a frame
    // so the press is handled. True means the button was found, not that it did anything, so
    // callers check the outcome themselves.
    bool tap(std::string_view name) {
        platform::Button* button = content::findButton(world, name);
        if (button == nullptr) {
            return false;
        }
        pointer.tap(button->object().getComponent<platform::RectTransform>()->screenPosition());
        frames(1);
        return true;
    }

    // The label's text within its bar, whatever the counts say.
    static void expectLabelFits(const content::DefenceScene& director) {
        const platform::Text& label = *director.label.get();
        const auto* rect = label.object().getComponent<platform::RectTransform>();
        ASSERT_NE(rect, nullptr);
        EXPECT_LE(label.preferredWidth(), rect->size().x) << label.text();
    }

    // Members are built in this order and destroyed in reverse: the folder is there before the
    // world and outlasts it, and the loop and pointer refer to a world that already exists.
    savertest::TempDataDir dir;
    platform::World world;
    platform::FrameLoop loop{world};
    platform::ScriptedPointer& pointer;
};

TEST_F(DefenceSceneTest, TheMenuLeadsToTheDefenceAndItsBackButtonReturns) {
    platform::LogCapture quiet;
    scenes().load("Menu");
    frames(1);
    ASSERT_TRUE(tap("Defence Button"));
    EXPECT_EQ(scenes().activeSceneName(), "Defence");
    EXPECT_TRUE(world.system<platform::NavMesh>().baked());
    // Two seconds of play, giving the enemies time to appear before they are counted.
    frames(120);
    EXPECT_GT(CharactersInfo::totalEnemy(), 0);
    ASSERT_TRUE(tap(content::kDefenceBackButton));
    EXPECT_EQ(scenes().activeSceneName(), "Menu");
    EXPECT_NE(content::findPlayButton(world), nullptr);
    // The characters and the mesh went with their scene.
    EXPECT_EQ(CharactersInfo::totalDefenders(), 0);
    EXPECT_EQ(CharactersInfo::totalEnemy(), 0);
    EXPECT_FALSE(world.system<platform::NavMesh>().baked());
}

TEST_F(DefenceSceneTest, RunsToTheEndWithOneSideLeftAndNoError) {
    for (std::uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        // Seeded before the load, so random draws made while the scene is being set up follow the
        // seed too.
        platform::Random::shared().setSeed(seed);
        // Opened before the load so that errors logged during loading are caught, and made anew
        // for the next seed.
        platform::LogCapture log;
        ASSERT_TRUE(scenes().load("Defence"));
        auto* director = world.findFirst<content::DefenceScene>();
        ASSERT_NE(director, nullptr);
        // On the second seed this also shows that no defenders were carried over from the first
        // battle, as the world is the same.
        EXPECT_EQ(CharactersInfo::totalDefenders(), 10);
        expectLabelFits(*director);
        // A minute of game time, within which the battle must be decided.
        frames(3600);
        expectLabelFits(*director);
        EXPECT_TRUE(director->over());
        EXPECT_EQ(director->wavesLanded(), director->waves);
        int defenders = CharactersInfo::totalDefenders();
        int enemies = CharactersInfo::totalEnemy();
        // Exactly one side may be at zero: 4 / 0 passes, while 3 / 2 and 0 / 0 both fail.
        EXPECT_TRUE((defenders == 0) != (enemies == 0)) << defenders << " / " << enemies;
        std::string label = director->label->text();
        EXPECT_NE(label.find(defenders > 0 ? "THE YARD HOLDS" : "THE YARD FELL"), std::string::npos)
            << label;
        for (const auto& line : log.lines()) {
            EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
        }
    }
}

} // namespace
