// The game scene's level templates get their ships when a level is first placed:
// the played one has them as its file says, the others stay empty until played,
// and placing a level again (a replay) neither adds ships twice nor changes them.
#include "content/Levels.h"
#include "content/MainScene.h"
#include "game/FlowFixture.h"
#include "game/GameManager.h"
#include "game/ShipID.h"
#include "game/StreamData.h"
#include "main/GameLevel.h"
#include "management/LevelsManager.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <vector>

using namespace flowtest;
using platform::Vec3;

namespace {

// Builds a level in memory. The path is just the name with ".json" added, and no file is read for
// it, so the tests depend only on the ships given here.
content::LevelFile levelOf(const std::string& name, std::vector<content::LevelShip> ships) {
    content::LevelFile level;
    level.path = name + ".json";
    level.name = name;
    level.ships = std::move(ships);
    return level;
}

// Open levels (a far, strong neutral), each with its own number of ships.
const std::vector<content::LevelFile> kLevels = {
    levelOf("two", {{Vec3(0.0f, 0.0f, -8.0f), 0, 10, 65, 1.0f},
                    {Vec3(0.0f, 0.0f, 8.0f), 2, 40, 65, 0.0f}}),
    levelOf("three", {{Vec3(-4.0f, 0.0f, -8.0f), 0, 12, 65, 1.0f},
                      {Vec3(4.0f, 0.0f, -8.0f), 0, 7, 50, 2.0f},
                      {Vec3(0.0f, 0.0f, 8.0f), 1, 40, 65, 0.5f}}),
    levelOf("four", {{Vec3(-4.0f, 0.0f, -8.0f), 0, 10, 65, 1.0f},
                     {Vec3(4.0f, 0.0f, -8.0f), 2, 10, 65, 1.0f},
                     {Vec3(-4.0f, 0.0f, 8.0f), 2, 10, 65, 1.0f},
                     {Vec3(4.0f, 0.0f, 8.0f), 1, 40, 65, 1.0f}}),
};

class LevelTemplatesTest : public FlowTest {
protected:
    // The scene has to be registered under its name before it can be loaded by that name. One
    // frame runs before the lookups, and both pointers stay null if nothing is found, which is why
    // the tests assert on them first.
    LevelTemplatesTest() {
        auto& scenes = world.system<platform::SceneManager>();
        scenes.add("Levels", [](platform::World& w) { content::buildMainScene(w, kLevels); });
        scenes.load("Levels");
        frame();
        levels = world.findFirst<management::LevelsManager>();
        game = world.findFirst<GameManager>();
    }
    // Runs before the base fixture is destroyed, so the shared scene assets are reset while that
    // part still exists.
    ~LevelTemplatesTest() override { content::resetMainAssets(); }

    // The index is not checked: it must lie within the levels of the scene, here 0 to 2.
    platform::SceneObject& templateOf(int index) {
        return levels->_levels[static_cast<std::size_t>(index)]->object();
    }
    // The ships of the level now on the water, as the battle registered them.
    void expectShipsOf(const content::LevelFile& level) {
        // The sizes must match before the loop indexes both lists. A failed assertion leaves only
        // this helper; the calling test goes on.
        ASSERT_EQ(StreamData::shipIDs->size(), level.ships.size());
        for (std::size_t i = 0; i < level.ships.size(); ++i) {
            // Ships are compared by index, so the battle has to register them in the order of the
            // level's list.
            const ShipID* ship = (*StreamData::shipIDs)[i].get();
            ASSERT_NE(ship, nullptr);
            // Exact comparison: a template that shifted or scaled its ships would fail here.
            EXPECT_EQ(ship->transform().position(), level.ships[i].position) << i;
            EXPECT_EQ(static_cast<int>(ship->startType), level.ships[i].side) << i;
            EXPECT_EQ(ship->startCount, level.ships[i].startCount) << i;
            EXPECT_EQ(ship->maxCount, level.ships[i].maxCount) << i;
            EXPECT_EQ(ship->incomePerLevel, level.ships[i].income) << i;
        }
    }

    management::LevelsManager* levels = nullptr;
    GameManager* game = nullptr;
};

} // namespace

TEST_F(LevelTemplatesTest, OnlyThePlayedLevelIsFilledAndItsShipsAreThoseOfItsFile) {
    ASSERT_NE(levels, nullptr);
    ASSERT_TRUE(GameManager::isPlaying());
    EXPECT_EQ(templateOf(0).transform().childCount(), 2u);
    EXPECT_EQ(templateOf(1).transform().childCount(), 0u);
    EXPECT_EQ(templateOf(2).transform().childCount(), 0u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Children count from 0 but ship names from 1, so child 0 is "Ship 1".
        const auto& ship = templateOf(0).transform().child(i);
        EXPECT_EQ(ship.object().name(), "Ship " + std::to_string(i + 1));
        EXPECT_EQ(ship.object().tag(), "Ship");
    }
    expectShipsOf(kLevels[0]);
}

TEST_F(LevelTemplatesTest, AReplayKeepsTheShipsAndTheNextLevelIsFilledWhenReached) {
    ASSERT_NE(game, nullptr);
    // Starting again without a win replays level 0. If the replay filled the template again, it
    // would hold 4 children instead of 2.
    game->StartGame();
    frame();
    EXPECT_EQ(templateOf(0).transform().childCount(), 2u);
    expectShipsOf(kLevels[0]);

    // The win is what makes the next start move on to level 1.
    game->MakeWin();
    game->StartGame();
    frame();
    EXPECT_EQ(templateOf(0).transform().childCount(), 2u);
    EXPECT_EQ(templateOf(1).transform().childCount(), 3u);
    EXPECT_EQ(templateOf(2).transform().childCount(), 0u);
    // Template 0 still holds its 2 ships, yet the registry must list just the 3 of level 1, not 5.
    expectShipsOf(kLevels[1]);
}
