// The play panel's pause and fast-forward buttons in the real game scene,
// pressed through the scripted pointer and the UI event system: pause stops
// the battle's clock and resume restarts it; each speed press moves 1× to 2×
// to 4× and back, 4× playing four game seconds per second of frame time;
// presses on the buttons never reach the battle.
#include "content/Bot.h"
#include "content/Levels.h"
#include "content/MainCanvas.h"
#include "content/MainScene.h"
#include "game/FlowFixture.h"
#include "game/GameManager.h"
#include "game/PauseCauses.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "management/CameraFraming.h"
#include "management/PauseButton.h"
#include "platform/core/Math.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

using namespace flowtest;
using platform::Vec2;
using platform::Vec3;

namespace {

// A growing player ship and a far neutral: the level stays open.
const std::vector<content::LevelShip> kOpenLevel = {{Vec3(0.0f, 0.0f, -8.0f), 0, 10, 65, 1.0f},
                                                    {Vec3(0.0f, 0.0f, 8.0f), 2, 40, 65, 0.0f}};

class PlayControlsTest : public FlowTest {
protected:
    explicit PlayControlsTest(std::vector<content::LevelShip> ships = kOpenLevel)
        : pointer(world.system<platform::Pointer>().useSource<platform::ScriptedPointer>()) {
        auto& scenes = world.system<platform::SceneManager>();
        scenes.add("Controls", [ships](platform::World& w) {
            content::LevelFile level;
            level.path = "controls.json";
            level.name = "controls";
            level.ships = ships;
            content::buildMainScene(w, std::vector<content::LevelFile>{level});
        });
        scenes.load("Controls");
        for (int i = 0; i < 120 && !GameManager::isPlaying(); ++i) {
            frame();
        }
    }
    ~PlayControlsTest() override {
        PauseCauses::clear();
        content::resetMainAssets();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    void press(platform::Button* b) {
        ASSERT_NE(b, nullptr);
        pointer.tap(b->object().getComponent<platform::RectTransform>()->screenPosition());
        frame();
    }

    platform::ScriptedPointer& pointer;
};

} // namespace

TEST_F(PlayControlsTest, PauseStopsTheBattlesClockAndResumeRestartsIt) {
    ASSERT_TRUE(GameManager::isPlaying());
    ShipID* ship = StreamData::ship(0);
    ASSERT_NE(ship, nullptr);
    press(content::findPauseButton(world));
    EXPECT_TRUE(PauseCauses::has(PauseCause::Button));
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    const double paused = world.time().time();
    const int count = ship->count;
    frames(180);
    EXPECT_EQ(world.time().time(), paused) << "game time ran on while paused";
    EXPECT_EQ(ship->count, count) << "the ship grew while paused";

    // The pause board is up, with its resume button.
    press(content::findResumeButton(world));
    EXPECT_FALSE(PauseCauses::paused());
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    frames(180);
    EXPECT_NEAR(world.time().time() - paused, 3.0, 1e-6);
    EXPECT_GT(ship->count, count) << "the ship did not grow again";
}

TEST_F(PlayControlsTest, FastForwardStepsThroughTheSpeedsOnTopOfTheRunSpeed) {
    auto* speed = content::findSpeedButton(world);
    ASSERT_NE(speed, nullptr);
    auto* label = speed->object().transform().child(0).object().getComponent<platform::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "1\u00d7");

    struct Step {
        const char* label;
        double gameSecondsPerSecond;
    };
    for (const Step& s : {Step{"2\u00d7", 2.0}, Step{"4\u00d7", 4.0}, Step{"1\u00d7", 1.0}}) {
        press(speed);
        EXPECT_EQ(label->text(), s.label);
        double before = world.time().time();
        frames(60);
        EXPECT_NEAR(world.time().time() - before, s.gameSecondsPerSecond, 1e-6) << s.label;
    }
    // Pause still stops it at 4×.
    press(speed);
    press(speed);
    press(content::findPauseButton(world));
    double before = world.time().time();
    frames(60);
    EXPECT_EQ(world.time().time(), before);
}

TEST_F(PlayControlsTest, PressesOnTheButtonsLayNoLineAndTheyLeaveWithThePlayPanel) {
    ShipID* ship = StreamData::ship(0);
    ASSERT_NE(ship, nullptr);
    auto* speed = content::findSpeedButton(world);
    ASSERT_NE(speed, nullptr);
    // A drag from the speed button onto the player's ship and on to the
    // neutral is the canvas's, not a line.
    Vec2 from = speed->object().getComponent<platform::RectTransform>()->screenPosition();
    pointer.drag(from, Vec2(540.0f, 900.0f), 20);
    frames(40);
    EXPECT_TRUE(ship->lines.empty());

    auto* game = world.findFirst<GameManager>();
    ASSERT_NE(game, nullptr);
    game->MakeWin();
    frame();
    EXPECT_EQ(content::findPauseButton(world), nullptr);
    EXPECT_EQ(content::findSpeedButton(world), nullptr);
}

namespace {

// The player's ship drawn under the fast-forward button (the top right
// corner of the reference screen), a neutral to take in the middle.
class BotUnderButtonTest : public PlayControlsTest {
protected:
    BotUnderButtonTest()
        : PlayControlsTest({{Vec3(12.9f, 0.0f, 27.1f), 0, 30, 65, 1.0f},
                            {Vec3(0.0f, 0.0f, 0.0f), 2, 2, 65, 0.0f}}) {}
};

} // namespace

TEST_F(BotUnderButtonTest, TheBotStartsNoGestureOnAButton) {
    // The framing would keep the ship clear of the buttons: the camera is
    // put back where the ship lies under one.
    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    camera->object().getComponent<management::CameraFraming>()->setEnabled(false);
    camera->transform().setPositionAndRotation(
        content::kGameCameraPosition,
        platform::math::lookRotation(-content::kGameCameraPosition, Vec3(0.0f, 1.0f, 0.0f)));
    frame();
    auto* speed = content::findSpeedButton(world);
    ASSERT_NE(speed, nullptr);
    const auto* rect = speed->object().getComponent<platform::RectTransform>();
    ASSERT_TRUE(rect->containsScreenPoint(
        Vec2(platform::Camera::main()->worldToScreenPoint(Vec3(12.9f, 0.0f, 27.1f)))))
        << "the ship is not under the button";
    int pressesOnButton = 0;
    int presses = 0;
    world.system<platform::Pointer>().setOnPolled([&](const platform::PointerState& s) {
        presses += s.down ? 1 : 0;
        pressesOnButton += s.down && rect->containsScreenPoint(s.position) ? 1 : 0;
    });
    content::Bot bot(world, 3);
    for (int i = 0; i < 600; ++i) {
        frame();
        bot.afterFrame();
    }
    world.system<platform::Pointer>().setOnPolled({});
    EXPECT_EQ(pressesOnButton, 0);
    EXPECT_EQ(content::findSpeedButton(world)
                  ->object()
                  .transform()
                  .child(0)
                  .object()
                  .getComponent<platform::Text>()
                  ->text(),
              "1\u00d7");
}
