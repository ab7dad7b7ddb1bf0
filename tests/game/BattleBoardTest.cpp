// The battle board: collecting and numbering the ships, the counters placed
// over them, the commander started only against red ships, win and loss, and
// a restart that rebuilds the registries.
#include "game/BattleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace battletest;

namespace {

// Each test builds its board with start(), whose list order gives the ships their indices, and
// then reads the outcome from core, the StreamData registries and GameManager. Captures skip the
// sea trip: a boat is taken from the pool, given a route by hand and passed straight to
// ReceiveBoat.
class BattleBoardTest : public BattleTest {
protected:
    // The boat lies at its own needPos, far from the ships, so it has nowhere to travel and meets
    // nobody. Its spawnFrom of 99 matches no ship on these boards.
    platform::SceneObject& redBoatTo(int to) {
        platform::SceneObject& boat =
            pool->SpawnPool(ShipType::Red, Vec3(200, 0, 200), platform::kIdentity);
        auto* b = boat.getComponent<BoatID>();
        b->needPos = Vec3(200, 0, 200);
        b->type = ShipType::Red;
        b->spawnFrom = 99;
        b->spawnTo = to;
        return boat;
    }
    // The index is unchecked and the registry is refilled by a restart, so a reference taken
    // before StartGame means the previous level's counter.
    ShipCounter& counterOf(int i) {
        return *(*StreamData::shipCounters)[static_cast<std::size_t>(i)];
    }
};

TEST_F(BattleBoardTest, ShipsAreNumberedAndRegisteredWithACounterEach) {
    start({{{-8, 0, 0}, ShipType::Player, 5},
           {{8, 0, 0}, ShipType::Red, 5},
           {{0, 0, 10}, ShipType::Gray, 5}});
    ASSERT_EQ(core->ships.size(), 3u);
    ASSERT_EQ(StreamData::shipIDs->size(), 3u);
    ASSERT_EQ(StreamData::shipCounters->size(), 3u);
    // One number has to agree in three places: the ship's own index, its slot in core->ships and
    // its counter's index, because lines and boat routes name ships by number alone.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ship(i).index, i);
        EXPECT_EQ(&ship(i).object(), core->ships[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(counterOf(i).index, i);
        EXPECT_EQ(counterOf(i).object().transform().parent(), &gamePanel->transform());
    }
    // The list holds ship indices, not a count: the red ship was listed second, hence 1.
    EXPECT_EQ(core->enemies, std::vector<std::int32_t>{1});
    EXPECT_EQ(core->playerShips, 1);
    EXPECT_TRUE(core->enemyMove) << "a red ship gets a commander";
    EXPECT_TRUE(GameManager::isPlaying());
}

TEST_F(BattleBoardTest, OnlyDirectChildrenTaggedShipTakePart) {
    // Assigned before start so that both extras are there when ships are collected. The grouped
    // ship has the right tag but sits one level too deep; the rock sits at the right level without
    // the tag. Only the two listed ships remain.
    authorLevel = [this](platform::SceneObject& level) {
        auto& group = world.create("Group", level.transform());
        world.instantiate(*shipTemplate, group.transform())
            .transform()
            .setLocalPosition(Vec3(0, 0, 12));
        auto& rock = world.create("Rock", level.transform());
        rock.setTag("Untagged");
    };
    start({{{-8, 0, 0}, ShipType::Player, 5}, {{8, 0, 0}, ShipType::Gray, 5}});
    EXPECT_EQ(core->ships.size(), 2u);
}

// With no ships at all, the rule that every ship is the player's holds trivially, and the win is
// already set when start returns, with no frame run.
TEST_F(BattleBoardTest, LevelWithoutShipsIsWonAtOnce) {
    start({});
    EXPECT_TRUE(GameManager::isWin());
    EXPECT_FALSE(core->enemyMove);
}

TEST_F(BattleBoardTest, WonOnlyWhenEveryShipIncludingNeutralsIsThePlayers) {
    start({{{-8, 0, 0}, ShipType::Player, 5}, {{8, 0, 0}, ShipType::Gray, 0}});
    EXPECT_FALSE(core->enemyMove) << "no red ship, no commander";
    // The gray ship alone holds back the win here, since the player already has everything else.
    frames(3);
    EXPECT_TRUE(GameManager::isPlaying());
    platform::SceneObject& boat =
        pool->SpawnPool(ShipType::Player, Vec3(200, 0, 0), platform::kIdentity);
    auto* b = boat.getComponent<BoatID>();
    b->needPos = Vec3(200, 0, 0);
    b->type = ShipType::Player;
    b->spawnFrom = 0;
    b->spawnTo = 1;
    // The gray ship has a count of 0, so this single boat is enough to take it.
    ship(1).ReceiveBoat(boat);
    EXPECT_TRUE(GameManager::isPlaying()) << "sides are judged in GameCore's frame";
    frame();
    EXPECT_TRUE(GameManager::isWin());
}

TEST_F(BattleBoardTest, LosingTheLastShipLosesWhateverRedHolds) {
    start({{{-8, 0, 0}, ShipType::Player, 0, 65, 0.0f},
           {{8, 0, 0}, ShipType::Gray, 5},
           {{0, 0, 10}, ShipType::Gray, 5}});
    // One red boat takes the player's only ship, whose count is 0. Red then holds one ship of
    // three and the other two are gray, yet the level is lost.
    ship(0).ReceiveBoat(redBoatTo(0));
    EXPECT_EQ(ship(0).currType, ShipType::Red);
    frame();
    EXPECT_TRUE(GameManager::isLost());
    EXPECT_FALSE(GameManager::isWin());
}

TEST_F(BattleBoardTest, RestartReplacesShipsCountersAndIndices) {
    start({{{-8, 0, 0}, ShipType::Player, 5}, {{8, 0, 0}, ShipType::Red, 5}});
    // Refs, not plain references: they turn false once the object is destroyed, which the checks
    // after the frame rely on.
    platform::Ref<platform::SceneObject> oldCounter = &counterOf(0).object();
    platform::Ref<platform::SceneObject> oldShip = &ship(0).object();
    scene.manager->MakeLost();
    scene.manager->StartGame();
    EXPECT_TRUE(oldCounter->destroyPending()) << "the previous counters go first";
    ASSERT_EQ(StreamData::shipCounters->size(), 2u);
    // Comparing addresses is sound only before the frame ends. The old objects are still alive, so
    // a new one cannot have been given the same address.
    EXPECT_NE(&counterOf(0).object(), oldCounter.get());
    EXPECT_NE(&ship(0).object(), oldShip.get());
    EXPECT_EQ(ship(0).index, 0);
    EXPECT_EQ(ship(1).index, 1);
    frame();
    EXPECT_FALSE(oldCounter);
    EXPECT_FALSE(oldShip) << "the previous level copy leaves at the end of the frame";
    EXPECT_TRUE(GameManager::isPlaying());
    // The registry's size would not reveal an old counter left hanging on the panel, so the
    // panel's own children are counted too.
    EXPECT_EQ(std::count_if(gamePanel->transform().children().begin(),
                            gamePanel->transform().children().end(),
                            [](platform::Transform* t) {
                                return t->object().getComponent<ShipCounter>() != nullptr;
                            }),
              2);
}

TEST_F(BattleBoardTest, ShipOfAReplacedLevelSendsNoMoreBoats) {
    start({{{-8, 0, 0}, ShipType::Player, 30, 65, 0.0f}, {{8, 0, 0}, ShipType::Gray, 65}});
    lay(0, 1);
    // Stops at the first wave, and after 120 frames at the latest, so a ship that never starts one
    // fails the assertion below instead of hanging the test.
    for (int i = 0; i < 120 && ship(0).wavesInFlight() == 0; ++i) {
        frame();
    }
    ASSERT_EQ(ship(0).wavesInFlight(), 1u);
    // The registry has to be cleared in the gap between a wave's start and its first boat;
    // otherwise boats already at sea would spoil the check.
    ASSERT_TRUE(activeBoats(ShipType::Player).empty());
    // What a level start does to the registry while the old copy lives out its last frame.
    ShipID& old = ship(0);
    StreamData::shipIDs->clear();
    for (int i = 0; i < 40; ++i) {
        frame();
    }
    EXPECT_TRUE(activeBoats(ShipType::Player).empty());
    EXPECT_EQ(old.wavesInFlight(), 0u) << "the wave ran out without sending";
}

// The board has indices 0 and 1, so -1 fails as a source and 7 as a target. Both calls must be
// refused before the index is used to look up a ship.
TEST_F(BattleBoardTest, LeftoverDrawingFromAnEndedLevelLaysNothing) {
    start({{{-8, 0, 0}, ShipType::Player, 5}, {{8, 0, 0}, ShipType::Gray, 5}});
    core->AddLine(-1, 1);
    core->AddLine(0, 7);
    EXPECT_TRUE(ship(0).lines.empty());
    EXPECT_FALSE(core->CanAddLine(-1, 1));
}

TEST_F(BattleBoardTest, CountersSitOverTheirShipsOnThePanel) {
    start({{{0, 0, 0}, ShipType::Player, 5}, {{6, 0, -9}, ShipType::Gray, 5}});
    const Vec2 panel = gamePanel->size();
    // On a panel of zero width the horizontal checks would pass as 0 against 0.
    ASSERT_GT(panel.x, 0.0f);
    const Vec2 centre =
        counterOf(0).object().getComponent<platform::RectTransform>()->anchoredPosition();
    // Seen from straight above, the point 5 units over the ship is the ship's
    // own: the badge is lifted clear of the hull.
    EXPECT_NEAR(centre.x, panel.x * 0.5f, 0.01f);
    EXPECT_NEAR(centre.y, panel.y * 0.5f + ShipCounter::kMinLift, 0.01f);
    // Viewport coordinates are fractions of the view, so multiplying by the panel size gives panel
    // units. The badge takes the hull's x, and the higher of two heights: the point 5 units up, or
    // the hull plus kMinLift.
    const Vec3 v = camera->worldToViewportPoint(shipPos(1) + Vec3(0, 5, 0));
    const Vec3 hull = camera->worldToViewportPoint(shipPos(1));
    const Vec2 other =
        counterOf(1).object().getComponent<platform::RectTransform>()->anchoredPosition();
    EXPECT_NEAR(other.x, hull.x * panel.x, 0.01f);
    EXPECT_NEAR(other.y, std::max(v.y * panel.y, hull.y * panel.y + ShipCounter::kMinLift), 0.01f);
}

TEST_F(BattleBoardTest, TiltedCameraPutsTheCounterAboveTheShip) {
    start({{{0, 0, 0}, ShipType::Player, 5}, {{6, 0, -9}, ShipType::Gray, 5}});
    // From (0, 30, -30) looking along (0, -1, 1) the view passes through the origin, where ship 0
    // lies. The tilt makes a point above the ship appear higher on the screen.
    camera->transform().setPosition(Vec3(0, 30, -30));
    camera->transform().setRotation(platform::math::lookRotation(Vec3(0, -1, 1)));
    // The restart creates new counters under the moved camera, so counterOf is called only after
    // it.
    scene.manager->StartGame();
    const Vec3 v = camera->worldToViewportPoint(shipPos(0));
    const Vec2 p =
        counterOf(0).object().getComponent<platform::RectTransform>()->anchoredPosition();
    EXPECT_NEAR(p.x, v.x * gamePanel->size().x, 0.01f);
    EXPECT_GT(p.y, v.y * gamePanel->size().y + 1.0f);
}

} // namespace
