// The authored line template in the real game scene: a line laid by dragging
// is cut by a press anywhere along its visible body, its middle included.
#include "content/Levels.h"
#include "content/MainScene.h"
#include "game/FlowFixture.h"
#include "game/GameCore.h"
#include "game/GameManager.h"
#include "game/LineID.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace flowtest;
using platform::Vec2;
using platform::Vec3;

namespace {

class LineCutTest : public FlowTest, public ::testing::WithParamInterface<float> {
protected:
    LineCutTest()
        : pointer(world.system<platform::Pointer>().useSource<platform::ScriptedPointer>()) {}
    ~LineCutTest() override { content::resetMainAssets(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
    static Vec2 screenOf(Vec3 p) {
        Vec3 s = platform::Camera::main()->worldToScreenPoint(p);
        return Vec2(s.x, s.y);
    }

    platform::ScriptedPointer& pointer;
};

// Two player ships far enough apart that a press along the line is not a
// press on a ship, and a gray one far off, so the level stays open.
content::LevelFile twoShips() {
    content::LevelFile level;
    level.path = "cut_test.json";
    level.name = "cut test";
    level.ships = {{Vec3(-7.0f, 0.0f, -4.0f), 0, 30, 65, 0.0f},
                   {Vec3(7.0f, 0.0f, -4.0f), 0, 5, 65, 0.0f},
                   {Vec3(0.0f, 0.0f, 9.0f), 2, 5, 65, 0.0f}};
    return level;
}

TEST_P(LineCutTest, PressAlongTheLineCutsIt) {
    auto& scenes = world.system<platform::SceneManager>();
    scenes.add("Cut", [](platform::World& w) {
        content::buildMainScene(w, std::vector<content::LevelFile>{twoShips()});
    });
    scenes.load("Cut");
    for (int i = 0; i < 120 && !GameManager::isPlaying(); ++i) {
        frame();
    }
    ASSERT_TRUE(GameManager::isPlaying());
    ASSERT_EQ(StreamData::shipCount(), 3);
    ShipID* from = StreamData::ship(0);
    ShipID* to = StreamData::ship(1);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    Vec3 a = from->object().transform().position();
    Vec3 b = to->object().transform().position();

    pointer.drag(screenOf(a), screenOf(b), 20);
    frames(40);
    ASSERT_EQ(from->lines.size(), 1u) << "the drag laid no line";

    float t = GetParam();
    // A short press, as a finger gives: down, held one frame, up.
    const Vec2 at = screenOf(a + (b - a) * t);
    pointer.press(at);
    pointer.release(at, 2);
    frames(10);
    EXPECT_TRUE(from->lines.empty()) << "a press at " << t << " of the line left it standing";
}

INSTANTIATE_TEST_SUITE_P(AlongTheLine, LineCutTest, ::testing::Values(0.35f, 0.5f, 0.65f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "at_" + std::to_string(static_cast<int>(info.param * 100));
                         });

// A player line met by a red line back: each shows its own half, and a press
// cuts the player's line only where its half is visible (presses stay out of
// the ships' reach, where they would start a drawing instead).
content::LevelFile facingShips() {
    content::LevelFile level = twoShips();
    level.name = "facing test";
    level.ships[1].side = 1;
    return level;
}

struct HalfCase {
    float at;
    bool cut;
};

class HalvedLineCutTest : public LineCutTest {};

TEST_F(HalvedLineCutTest, PressCutsThePlayersHalfAndNeverTheRedHalf) {
    const HalfCase cases[] = {{0.35f, true}, {0.45f, true}, {0.55f, false}, {0.7f, false}};
    auto& scenes = world.system<platform::SceneManager>();
    scenes.add("Facing", [](platform::World& w) {
        content::buildMainScene(w, std::vector<content::LevelFile>{facingShips()});
    });
    for (const HalfCase& c : cases) {
        SCOPED_TRACE(c.at);
        scenes.load("Facing");
        for (int i = 0; i < 120 && !GameManager::isPlaying(); ++i) {
            frame();
        }
        ASSERT_TRUE(GameManager::isPlaying());
        GameCore* core = world.findFirst<GameCore>();
        ASSERT_NE(core, nullptr);
        ShipID* player = StreamData::ship(0);
        ShipID* red = StreamData::ship(1);
        core->AddLine(0, 1);
        core->AddLine(1, 0);
        frames(12);
        ASSERT_EQ(player->lines.size(), 1u);
        ASSERT_EQ(red->lines.size(), 1u);
        ASSERT_TRUE(player->lines[0]->half);
        ASSERT_TRUE(red->lines[0]->half);

        const Vec3 a = player->object().transform().position();
        const Vec3 b = red->object().transform().position();
        const Vec2 at = screenOf(a + (b - a) * c.at);
        pointer.press(at);
        pointer.release(at, 2);
        frames(10);
        EXPECT_EQ(player->lines.empty(), c.cut);
        EXPECT_EQ(red->lines.size(), 1u) << "red lines are never cut";
    }
}

} // namespace
