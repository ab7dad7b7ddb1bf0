// The red commander under a seeded random source: its pauses, its preference
// for neutral targets, the line rule it obeys, and its end.
#include "game/BattleFixture.h"

#include <gtest/gtest.h>

using namespace battletest;

namespace {

// Plays small seeded levels and checks when and where the red side lays lines on its own. A test
// calls start(), lets game time pass with runFor() or lineTimes(), then reads the lines a ship
// holds. The time windows rest on a pause of 10 to 15 game seconds before each wake-up: nothing is
// laid by 9.9 seconds, and 15.1 seconds hold exactly one wake-up, since a second needs at least
// 20. Where a ship must change side, a boat from boatTo() goes straight to ReceiveBoat().
class BattleCommanderTest : public BattleTest {
protected:
    // Game times at which ship s gained a line, over the next `seconds`.
    std::vector<double> lineTimes(int s, double seconds) {
        std::vector<double> out;
        // The base is reset after each frame, so a lost line lowers it and a later gain is still
        // seen. Two lines gained in one frame give one entry; a loss and a gain in the same frame
        // give none.
        std::size_t lines = ship(s).lines.size();
        const double until = world.time().time() + seconds;
        while (world.time().time() < until) {
            frame();
            if (ship(s).lines.size() > lines) {
                out.push_back(world.time().time());
            }
            lines = ship(s).lines.size();
        }
        return out;
    }
    platform::SceneObject& boatTo(ShipType side, int to) {
        // Position and needPos are the same far point, so the boat has nowhere to travel and stays
        // clear of the ships until the test delivers it. No ship in these levels has index 99.
        platform::SceneObject& boat = pool->SpawnPool(side, Vec3(200, 0, 0), platform::kIdentity);
        auto* b = boat.getComponent<BoatID>();
        b->needPos = Vec3(200, 0, 0);
        b->type = side;
        b->spawnFrom = 99;
        b->spawnTo = to;
        return boat;
    }
};

class BattleCommanderTiming : public BattleCommanderTest,
                              public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(BattleCommanderTiming, LaysALineEveryTenToFifteenSeconds) {
    // Replaces the fixture's seed, and does so before start() so that the first pause is drawn
    // from it.
    platform::Random::shared().setSeed(GetParam());
    start({{{0, 0, 0}, ShipType::Red, 35, 65, 0.0f},
           {{-10, 0, 8}, ShipType::Gray, 65},
           {{10, 0, 8}, ShipType::Gray, 65},
           {{0, 0, -14}, ShipType::Gray, 65},
           {{-10, 0, -18}, ShipType::Player, 5}});
    const double begun = world.time().time();
    const auto times = lineTimes(0, 46.0);
    // Three pauses take at most 45 seconds, so they fit into 46. A fourth wake-up can come from 40
    // seconds on, but a ship of 35 has just three line slots.
    ASSERT_EQ(times.size(), 3u);
    // The slack of 0.02 covers one frame of 1/60 second, about 0.0167.
    EXPECT_GE(times[0] - begun, 10.0 - 0.02);
    EXPECT_LE(times[0] - begun, 15.0 + 0.02);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 10.0 - 0.02);
        EXPECT_LE(times[i] - times[i - 1], 15.0 + 0.02);
    }
    // Three neutral targets in sight: every line went to a neutral ship.
    for (auto& l : ship(0).lines) {
        EXPECT_EQ(ship(l->endShip).currType, ShipType::Gray);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, BattleCommanderTiming, ::testing::Values(1u, 2u, 3u, 4u));

TEST_F(BattleCommanderTest, RestartLeavesOneCommanderTimedFromTheNewStart) {
    start({{{0, 0, 0}, ShipType::Red, 35, 65, 0.0f},
           {{-10, 0, 8}, ShipType::Gray, 65},
           {{10, 0, 8}, ShipType::Gray, 65},
           {{0, 0, -14}, ShipType::Gray, 65},
           {{-10, 0, -18}, ShipType::Player, 5}});
    runFor(6.0);
    scene.manager->StartGame();
    frame();
    // The first commander would have woken 4 to 9 seconds from here.
    runFor(9.9);
    EXPECT_TRUE(ship(0).lines.empty()) << "the previous level's commander was stopped";
    runFor(5.2);
    EXPECT_EQ(ship(0).lines.size(), 1u) << "one commander, one line per wake-up";
}

TEST_F(BattleCommanderTest, TimeScaleZeroSuspendsIt) {
    start({{{0, 0, 0}, ShipType::Red, 15, 65, 0.0f},
           {{-9, 0, 0}, ShipType::Player, 30},
           {{0, 0, 10}, ShipType::Gray, 65}});
    runFor(2.0);
    world.time().setTimeScale(0.0f);
    // Counted in frames because runFor() waits for game time and would not return at time scale
    // zero.
    frames(1200); // 20 seconds of frames, no game time
    EXPECT_TRUE(ship(0).lines.empty());
    world.time().setTimeScale(1.0f);
    // With the 2 seconds before the stop this makes 9.9, just under the shortest pause.
    runFor(7.9);
    EXPECT_TRUE(ship(0).lines.empty()) << "the pause counts game time only";
    runFor(5.2);
    EXPECT_EQ(ship(0).lines.size(), 1u);
}

TEST_F(BattleCommanderTest, PrefersNeutralTargetsOverThePlayer) {
    start({{{0, 0, 0}, ShipType::Red, 15, 65, 0.0f},
           {{-9, 0, 0}, ShipType::Player, 30},
           {{9, 0, 0}, ShipType::Player, 30},
           {{0, 0, 10}, ShipType::Gray, 65}});
    runFor(15.1);
    ASSERT_EQ(ship(0).lines.size(), 1u);
    EXPECT_EQ(ship(0).lines[0]->endShip, 3);
}

TEST_F(BattleCommanderTest, ShipAtItsLimitNeverLaysMore) {
    start({{{0, 0, 0}, ShipType::Red, 5, 65, 0.0f},
           {{-9, 0, 0}, ShipType::Gray, 65},
           {{9, 0, 0}, ShipType::Gray, 65},
           {{0, 0, -14}, ShipType::Player, 5}});
    lay(0, 1);
    // A ship of 5 has one slot, already filled; 32 seconds hold at least two wake-ups.
    runFor(32.0);
    EXPECT_EQ(ship(0).lines.size(), 1u);
}

TEST_F(BattleCommanderTest, RedShipNeverLinesBackToARedShipThatHoldsALineToIt) {
    start({{{-8, 0, 0}, ShipType::Red, 5, 65, 0.0f},
           {{8, 0, 0}, ShipType::Red, 35, 65, 0.0f},
           {{8, 0, -12}, ShipType::Player, 60}});
    // Ship 0 is at its limit; ship 1 has no neutral target, so it tosses
    // between the player and ship 0, which the line back rule forbids.
    lay(0, 1);
    const auto times = lineTimes(1, 46.0);
    EXPECT_FALSE(times.empty());
    for (auto& l : ship(1).lines) {
        EXPECT_NE(l->endShip, 0) << "two red ships never hold lines to each other";
    }
}

TEST_F(BattleCommanderTest, EndsAfterTheLevelEndsWithoutLaying) {
    start({{{0, 0, 0}, ShipType::Red, 15, 65, 0.0f},
           {{-9, 0, 0}, ShipType::Player, 30},
           {{0, 0, 10}, ShipType::Gray, 65}});
    runFor(1.0);
    scene.manager->MakeLost();
    runFor(20.0);
    EXPECT_TRUE(ship(0).lines.empty());
}

TEST_F(BattleCommanderTest, NotRestartedWhenAShipTurnsRedAgain) {
    start({{{0, 0, 0}, ShipType::Red, 0, 65, 0.0f},
           {{-9, 0, 0}, ShipType::Player, 30},
           {{9, 0, 0}, ShipType::Gray, 0},
           {{0, 0, 10}, ShipType::Gray, 65}});
    ship(0).ReceiveBoat(boatTo(ShipType::Player, 0));
    frame();
    EXPECT_TRUE(core->enemies.empty());
    runFor(16.0); // the commander wakes, finds no red ship and ends
    EXPECT_TRUE(GameManager::isPlaying()) << "the level goes on without a red side";
    ship(2).ReceiveBoat(boatTo(ShipType::Red, 2));
    ASSERT_EQ(ship(2).currType, ShipType::Red);
    runFor(32.0);
    EXPECT_TRUE(ship(2).lines.empty()) << "a ship turned red later lays no lines";
}

} // namespace
