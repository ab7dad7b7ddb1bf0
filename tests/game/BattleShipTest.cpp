// Ships: growth and caps, the level rule with its model, effects and line
// trimming, the spawning schedule, and what arriving boats do.
#include "game/BattleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace battletest;

namespace {

// Sets up small battles with start(), lets frames run and checks how ships grow, change level,
// send boats and change hands. Boats reach a ship in two ways: a test makes one with boatAt() and
// hands it to ReceiveBoat(), or lay() joins two ships and waves send boats along the line. Results
// arrive in two steps: ReceiveBoat() changes count and side at once, while level, model, effects
// and line trimming follow in the next frame, so a test must run a frame between them. Many setups
// use an income of 0.0f so that boats alone change the counts.
class BattleShipTest : public BattleTest {
protected:
    // A boat of the side taken from the pool far from every ship, standing still.
    platform::SceneObject& boatAt(ShipType side, int from, int to) {
        const Vec3 far(200.0f, 0.0f, 200.0f);
        platform::SceneObject& boat = pool->SpawnPool(side, far, platform::kIdentity);
        auto* b = boat.getComponent<BoatID>();
        // The target equals the position, so frames that run later do not carry the boat to a
        // ship.
        b->needPos = far;
        b->type = side;
        // Both are ship indexes. In the arrival table a ship takes the boats whose spawnTo is its
        // own index and leaves the others active.
        b->spawnFrom = from;
        b->spawnTo = to;
        return boat;
    }
};

TEST_F(BattleShipTest, GrowsByIncomeOnlyWhileIdleAndNeverWhenGray) {
    start({{{-8, 0, 0}, ShipType::Player, 5},
           {{8, 0, 0}, ShipType::Gray, 5},
           {{0, 0, 12}, ShipType::Red, 5, 65, 2.0f},
           {{0, 0, -12}, ShipType::Player, 5},
           {{10, 0, -16}, ShipType::Gray, 60}});
    // The line makes ship 3 busy; it is otherwise like ship 0, so the line explains the difference
    // in growth.
    lay(3, 4);
    const int before[] = {ship(0).count, ship(1).count, ship(2).count, ship(3).count};
    // A little over 3 s: sixty frame times of 1/60 s add up to just under 1.
    runFor(3.1);
    EXPECT_EQ(ship(0).count - before[0], 3) << "a player ship grows 1 boat per second";
    EXPECT_EQ(ship(1).count, before[1]) << "gray ships never grow";
    // 3.1 s at 2 per second gather 6.2, so six whole boats. Going from 5 to 11 passes level 1 at
    // 10, and the rate stays the same.
    EXPECT_EQ(ship(2).count - before[2], 6) << "growth follows incomePerLevel";
    EXPECT_EQ(ship(3).count, before[3]) << "a ship with lines does not grow";
}

TEST_F(BattleShipTest, CountStopsAtMaxCount) {
    // One below the cap: 3 s at 1 boat per second would otherwise reach 67.
    start({{{-8, 0, 0}, ShipType::Player, 64}, {{8, 0, 0}, ShipType::Gray, 1}});
    runFor(3.0);
    EXPECT_EQ(ship(0).count, 65);
    EXPECT_EQ(ship(0).currLevel, 2);
}

TEST_F(BattleShipTest, LevelRuleFollowsTheCount) {
    struct Case {
        int count, level, maxLines;
    };
    // Both thresholds are tried from both sides, 9 and 10, then 29 and 30. A ship may hold one
    // line more than its level.
    const Case cases[] = {{0, 0, 1}, {9, 0, 1}, {10, 1, 2}, {29, 1, 2}, {30, 2, 3}, {65, 2, 3}};
    std::vector<ShipSetup> setups;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        setups.push_back(
            {{-10.0f + 4.0f * static_cast<float>(i), 0, 0}, ShipType::Gray, cases[i].count});
    }
    setups.push_back({{0, 0, 12}, ShipType::Player, 1});
    start(setups);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ShipID& s = ship(static_cast<int>(i));
        EXPECT_EQ(s.currLevel, cases[i].level) << "count " << cases[i].count;
        EXPECT_EQ(s.maxLines, cases[i].maxLines) << "count " << cases[i].count;
        // Only the model of the ship's side and level is shown.
        for (int side = 0; side < kShipTypeCount; ++side) {
            for (int k = 0; k < 3; ++k) {
                // shipsGO is indexed by side, then level, so exactly one of a ship's models may be
                // active.
                const bool shown = side == sideIndex(ShipType::Gray) && k == cases[i].level;
                EXPECT_EQ(s.shipsGO[side][k]->activeSelf(), shown)
                    << "count " << cases[i].count << " side " << side << " model " << k;
            }
        }
        EXPECT_EQ(effect(s, false, ShipType::Gray).playCount(), 0) << "no effect at enable";
    }
}

TEST_F(BattleShipTest, LevelDropPlaysTheEffectAndDropsTheNewestLine) {
    // Ten is the lowest count of level 1: it allows two lines, and losing a single boat takes the
    // level and the second line away.
    start({{{-8, 0, 0}, ShipType::Player, 10},
           {{8, 0, 0}, ShipType::Gray, 50},
           {{0, 0, 10}, ShipType::Gray, 50}});
    ShipID& a = ship(0);
    ASSERT_EQ(a.maxLines, 2);
    LineID& first = lay(0, 1);
    LineID& second = lay(0, 2);
    // The Ref turns false once the object is destroyed; the plain reference `second` must not be
    // used after the frame.
    platform::Ref<platform::SceneObject> secondObject = &second.object();
    ASSERT_EQ(a.lines.size(), 2u);

    a.ReceiveBoat(boatAt(ShipType::Red, 2, 0));
    EXPECT_EQ(a.count, 9);
    frame();
    EXPECT_EQ(a.currLevel, 0);
    ASSERT_EQ(a.lines.size(), 1u);
    EXPECT_EQ(a.lines[0].get(), &first);
    EXPECT_FALSE(secondObject) << "the dropped line's object is destroyed";
    // The flag of effect() picks the effect: false for a change of level, true for a change of
    // side.
    EXPECT_EQ(effect(a, false, ShipType::Player).playCount(), 1);
    EXPECT_EQ(effect(a, true, ShipType::Player).playCount(), 0) << "the side did not change";
    ASSERT_NE(activeAnimator(a), nullptr);
    EXPECT_EQ(activeAnimator(a)->triggerCount("Damage"), 1);
    EXPECT_TRUE(a.shipsGO[0][0]->activeSelf());
    EXPECT_FALSE(a.shipsGO[0][1]->activeSelf());
}

TEST_F(BattleShipTest, ArrivalsReinforceAttackOrPassBy) {
    start({{{-8, 0, 0}, ShipType::Player, 5},
           {{8, 0, 0}, ShipType::Red, 5},
           {{0, 0, 10}, ShipType::Gray, 5}});
    ShipID& a = ship(0);
    struct Case {
        const char* what;
        ShipType side;
        int from, to;
        int countChange;
        bool consumed;
    };
    // Friend or foe follows the boat's own side, not its sender's: the friendly boat names ship 2,
    // which is gray.
    const Case cases[] = {
        {"friendly boat", ShipType::Player, 2, 0, +1, true},
        {"enemy boat", ShipType::Red, 1, 0, -1, true},
        {"gray boat", ShipType::Gray, 2, 0, -1, true},
        {"boat leaving this ship", ShipType::Red, 0, 1, 0, false},
        {"boat bound elsewhere", ShipType::Red, 1, 2, 0, false},
    };
    for (const Case& c : cases) {
        // The count carries over from case to case, 5 to 6, 5, 4 and then still 4, so each change
        // is measured from a fresh reading. No frame runs in between, so no income mixes in.
        const int before = a.count;
        platform::SceneObject& boat = boatAt(c.side, c.from, c.to);
        a.ReceiveBoat(boat);
        EXPECT_EQ(a.count - before, c.countChange) << c.what;
        // A consumed boat is switched off rather than destroyed, so its object can still be asked.
        EXPECT_EQ(boat.activeSelf(), !c.consumed) << c.what;
        EXPECT_EQ(a.currType, ShipType::Player) << c.what;
        boat.setActive(false);
    }
    // Same side, sender and target as the enemy boat that was consumed above, so the tag alone
    // makes the difference.
    platform::SceneObject& untagged = boatAt(ShipType::Red, 1, 0);
    untagged.setTag("Untagged");
    a.ReceiveBoat(untagged);
    EXPECT_TRUE(untagged.activeSelf()) << "only objects tagged Boat count";
}

TEST_F(BattleShipTest, FriendlyBoatMayPassMaxCountUntilTheNextFrame) {
    start({{{-8, 0, 0}, ShipType::Player, 65}, {{8, 0, 0}, ShipType::Gray, 5}});
    ShipID& a = ship(0);
    // ReceiveBoat() adds the boat without looking at the cap; the frame's update brings the count
    // back to 65. Code that runs between the two can read 66.
    a.ReceiveBoat(boatAt(ShipType::Player, 1, 0));
    EXPECT_EQ(a.count, 66);
    frame();
    EXPECT_EQ(a.count, 65);
}

TEST_F(BattleShipTest, EmptyShipIsCapturedWithOneBoatAndLosesItsLines) {
    start({{{-8, 0, 0}, ShipType::Player, 0, 65, 0.0f},
           {{8, 0, 0}, ShipType::Red, 5},
           {{0, 0, 10}, ShipType::Gray, 5}});
    ShipID& a = ship(0);
    // The capture marks the line's object for destruction, so the pointer can still be read before
    // the next frame, but not after it.
    platform::SceneObject* lineObject = &lay(0, 2).object();
    a.ReceiveBoat(boatAt(ShipType::Red, 1, 0));
    EXPECT_EQ(a.currType, ShipType::Red);
    // The boat that finds the ship empty stays as its first: the count goes from 0 to 1 and not
    // below zero.
    EXPECT_EQ(a.count, 1);
    EXPECT_TRUE(a.lines.empty());
    EXPECT_TRUE(lineObject->destroyPending());
    EXPECT_EQ(effect(a, true, ShipType::Red).playCount(), 0) << "the effect follows next frame";
    frame();
    EXPECT_EQ(effect(a, true, ShipType::Red).playCount(), 1);
    EXPECT_EQ(effect(a, true, ShipType::Player).playCount(), 0);
    EXPECT_TRUE(a.shipsGO[sideIndex(ShipType::Red)][0]->activeSelf());
    EXPECT_FALSE(a.shipsGO[sideIndex(ShipType::Player)][0]->activeSelf());
    EXPECT_EQ(activeAnimator(a)->triggerCount("Damage"), 1);
}

TEST_F(BattleShipTest, AtMostOneBoatGrowsPerFrameAndPausedTimeStopsGrowth) {
    // 600 boats per second over 60 frames is ten per frame. Thirty frames at one boat each end
    // near 31, well below the cap of 65, so the cap does not distort the result.
    start({{{-8, 0, 0}, ShipType::Player, 1, 65, 600.0f}, {{8, 0, 0}, ShipType::Gray, 5}});
    ShipID& a = ship(0);
    const int before = a.count;
    frames(30);
    EXPECT_EQ(a.count - before, 30) << "ten boats' worth per frame still gives one";
    // Keeping the other nine would make the ship go on growing from a stored surplus.
    EXPECT_EQ(a.currDelta, 0.0f) << "the excess over one is dropped";

    world.time().setTimeScale(0.0f);
    const int paused = a.count;
    frames(30);
    EXPECT_EQ(a.count, paused);
}

TEST_F(BattleShipTest, LevelRisePlaysTheSameEffectAndTrigger) {
    // Nine is one short of level 1, and without income the boat alone can raise it.
    start({{{-8, 0, 0}, ShipType::Player, 9, 65, 0.0f}, {{8, 0, 0}, ShipType::Gray, 5}});
    ShipID& a = ship(0);
    a.ReceiveBoat(boatAt(ShipType::Player, 1, 0));
    EXPECT_EQ(effect(a, false, ShipType::Player).playCount(), 0) << "the model follows next frame";
    frame();
    EXPECT_EQ(a.currLevel, 1);
    EXPECT_EQ(a.maxLines, 2);
    EXPECT_EQ(effect(a, false, ShipType::Player).playCount(), 1);
    EXPECT_EQ(effect(a, true, ShipType::Player).playCount(), 0);
    EXPECT_TRUE(a.shipsGO[0][1]->activeSelf());
    EXPECT_FALSE(a.shipsGO[0][0]->activeSelf());
    EXPECT_EQ(activeAnimator(a)->triggerCount("Damage"), 1);
    frames(5);
    EXPECT_EQ(effect(a, false, ShipType::Player).playCount(), 1) << "played once per change";
}

TEST_F(BattleShipTest, GrayShipIsCapturedByTheFirstBoatWhenEmpty) {
    start({{{-8, 0, 0}, ShipType::Player, 5, 65, 0.0f}, {{8, 0, 0}, ShipType::Gray, 0}});
    ShipID& g = ship(1);
    g.ReceiveBoat(boatAt(ShipType::Player, 0, 1));
    EXPECT_EQ(g.currType, ShipType::Player);
    EXPECT_EQ(g.count, 1);
    frame();
    EXPECT_EQ(effect(g, true, ShipType::Player).playCount(), 1);
    // The ship is at level 0 before and after, so the capture plays the side effect alone.
    EXPECT_EQ(effect(g, false, ShipType::Player).playCount(), 0) << "the level stayed 0";
    EXPECT_TRUE(g.shipsGO[sideIndex(ShipType::Player)][0]->activeSelf());
    EXPECT_FALSE(g.shipsGO[sideIndex(ShipType::Gray)][0]->activeSelf());
}

// One row of the upkeep table: three lines are laid, some are marked as cut, the count is changed,
// and a single frame must leave exactly the lines in `kept`.
struct UpkeepCase {
    const char* what;
    bool cut[3];
    // Sets the level and with it the number of lines allowed: 40 allows three, 20 two and 5 one.
    int countAfter;
    std::vector<int> kept; // positions in the order laid
};

class BattleShipUpkeepTest : public BattleShipTest,
                             public ::testing::WithParamInterface<UpkeepCase> {};

TEST_P(BattleShipUpkeepTest, CutLinesGoBeforeTheNewestAreTrimmed) {
    const UpkeepCase& c = GetParam();
    start({{{-8, 0, 0}, ShipType::Player, 40, 65, 0.0f},
           {{8, 0, 0}, ShipType::Gray, 50},
           {{0, 0, 10}, ShipType::Gray, 50},
           {{0, 0, -10}, ShipType::Gray, 50}});
    ShipID& a = ship(0);
    const std::vector<LineID*> laid = {&lay(0, 1), &lay(0, 2), &lay(0, 3)};
    std::vector<platform::Ref<platform::SceneObject>> objects;
    for (std::size_t k = 0; k < 3; ++k) {
        laid[k]->needCut = c.cut[k];
        // After the frame some of the lines are gone: the pointers in `laid` are then only
        // compared, while these Refs tell which objects survived.
        objects.emplace_back(&laid[k]->object());
    }
    a.count = c.countAfter;
    frame();
    // Stops the test here on a wrong size, since the loop below indexes a.lines by the entries of
    // `kept`.
    ASSERT_EQ(a.lines.size(), c.kept.size());
    for (std::size_t k = 0; k < c.kept.size(); ++k) {
        EXPECT_EQ(a.lines[k].get(), laid[static_cast<std::size_t>(c.kept[k])]) << "entry " << k;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        const bool kept =
            std::find(c.kept.begin(), c.kept.end(), static_cast<int>(k)) != c.kept.end();
        EXPECT_EQ(static_cast<bool>(objects[k]), kept) << "line " << k << "'s object";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BattleShipUpkeepTest,
    ::testing::Values(UpkeepCase{"two cut lines in a row", {true, true, false}, 40, {2}},
                      UpkeepCase{"a cut line frees a slot", {true, false, false}, 20, {1, 2}},
                      UpkeepCase{"a drop takes the newest", {false, false, false}, 20, {0, 1}},
                      UpkeepCase{"down to level 0", {false, false, false}, 5, {0}},
                      UpkeepCase{"cut and down to level 0", {false, true, false}, 5, {0}},
                      UpkeepCase{"the oldest cut, down to 0", {true, false, false}, 5, {1}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            // GoogleTest names may not hold spaces or commas, so "down to level 0" becomes
            // "down_to_level_0". The cast is needed because isalnum is undefined for negative char
            // values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST_F(BattleShipTest, SpawnPeriodFollowsFullnessSideAndLines) {
    struct Case {
        int count, maxCount;
        ShipType side;
        std::size_t lines;
        float period;
    };
    // The periods fit (1 - 0.7 * fullness) * lines, times 1.2 for Red. 13 of 65 is 0.2 full and
    // gives 0.86; a full red ship with three lines gives 0.3 * 3 * 1.2 = 1.08. A count above the
    // maximum counts as full, and so does a maximum of 0, which must not be divided by.
    const Case cases[] = {
        {13, 65, ShipType::Player, 1, 0.86f}, {65, 65, ShipType::Red, 3, 1.08f},
        {0, 65, ShipType::Player, 2, 2.0f},   {100, 65, ShipType::Player, 1, 0.3f},
        {0, 0, ShipType::Player, 1, 0.3f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ShipID::spawnPeriodFor(c.count, c.maxCount, c.side, c.lines), c.period, 1e-5f)
            << "count " << c.count << " of " << c.maxCount << ", " << c.lines << " lines";
    }
}

TEST_F(BattleShipTest, WaveStartsOnceThreeQuartersOfThePeriodHaveGathered) {
    start({{{-8, 0, 0}, ShipType::Player, 13, 65, 0.0f}, {{8, 0, 0}, ShipType::Gray, 50}});
    ShipID& a = ship(0);
    lay(0, 1);
    frame();
    EXPECT_NEAR(a.spawnPeriod, 0.86f, 1e-5f);
    // 0.645 s must gather first: no boat before, a wave right after.
    runFor(0.6);
    EXPECT_EQ(a.wavesInFlight(), 0u);
    EXPECT_TRUE(activeBoats(ShipType::Player).empty());
    // The frame and the 0.6 s before make at most about 0.617 s, short of 0.645; this step takes
    // the sum past it.
    runFor(0.1);
    EXPECT_EQ(a.wavesInFlight(), 1u);
    // The boat leaves within half a period; the ship's count does not drop.
    runFor(0.45);
    ASSERT_GE(activeBoats(ShipType::Player).size(), 1u);
    EXPECT_EQ(a.count, 13);
    auto* boat = activeBoats(ShipType::Player)[0]->getComponent<BoatID>();
    EXPECT_EQ(boat->spawnFrom, 0);
    EXPECT_EQ(boat->spawnTo, 1);
    EXPECT_EQ(boat->type, ShipType::Player);
    EXPECT_EQ(boat->needPos, shipPos(1));
}

TEST_F(BattleShipTest, BoatsTravelAlongTheLineAndCaptureTheTarget) {
    // Two boats empty the gray ship and a third captures it.
    start({{{-6, 0, 0}, ShipType::Player, 30, 65, 0.0f}, {{6, 0, 0}, ShipType::Gray, 2}});
    lay(0, 1);
    // 12 units at 8 per second, a boat about every half second.
    runFor(4.0);
    EXPECT_EQ(ship(1).currType, ShipType::Player);
    EXPECT_EQ(ship(0).count, 30) << "sending boats costs the source nothing";
    EXPECT_TRUE(GameManager::isWin()) << "every ship is the player's";
}

TEST_F(BattleShipTest, ReinforcingLineAddsToTheOwnShip) {
    // The gray ship keeps the battle open: with player ships alone it would count as won.
    start({{{-6, 0, 0}, ShipType::Player, 30, 65, 0.0f},
           {{6, 0, 0}, ShipType::Player, 5, 65, 0.0f},
           {{0, 0, 12}, ShipType::Gray, 5}});
    lay(0, 1);
    runFor(4.0);
    // Three arrivals on top of the 5 at the start; with no income they can come from the line
    // alone.
    EXPECT_GE(ship(1).count, 8) << "a boat about every 0.7 s, 1.5 s on the way";
    EXPECT_EQ(ship(1).currType, ShipType::Player);
    EXPECT_EQ(ship(0).count, 30);
}

TEST_F(BattleShipTest, BoatKeepsGoingWhenItsLineIsCut) {
    start({{{-6, 0, 0}, ShipType::Player, 30, 65, 0.0f}, {{6, 0, 0}, ShipType::Gray, 20}});
    lay(0, 1);
    // Stops at the first boat under way, and after 120 frames (2 s) at the latest.
    for (int i = 0; i < 120 && activeBoats(ShipType::Player).empty(); ++i) {
        frame();
    }
    ASSERT_EQ(activeBoats(ShipType::Player).size(), 1u);
    ship(0).lines[0]->needCut = true;
    runFor(2.0);
    EXPECT_TRUE(ship(0).lines.empty());
    EXPECT_TRUE(activeBoats(ShipType::Player).empty());
    // 20 less one: the boat sent before the cut arrives within the 2 s, its trip taking 1.5 s, and
    // no other follows.
    EXPECT_EQ(ship(1).count, 19) << "the boat under way still attacked";
}

TEST_F(BattleShipTest, OneWaveSendsOneBoatAlongEachLineInTheOrderLaid) {
    // Targets far enough that no boat arrives while the wave is watched.
    start({{{0, 0, 0}, ShipType::Player, 40, 65, 0.0f},
           {{40, 0, 0}, ShipType::Gray, 50},
           {{0, 0, 40}, ShipType::Gray, 50},
           {{-40, 0, 0}, ShipType::Gray, 50}});
    ShipID& a = ship(0);
    lay(0, 1);
    lay(0, 2);
    lay(0, 3);
    while (a.wavesInFlight() == 0) {
        frame();
    }
    // Hold back the next wave so that this one is watched alone.
    a.spawnTime = -100.0f;
    std::vector<int> sentTo;
    std::vector<platform::SceneObject*> seen;
    // Ends when the wave has finished; 300 frames are 5 s, the time a boat needs for the 40 units
    // at 8 per second.
    for (int i = 0; i < 300 && a.wavesInFlight() > 0; ++i) {
        frame();
        for (platform::SceneObject* boat : activeBoats(ShipType::Player)) {
            // The active boats are listed again after each frame, so a boat already noted is
            // passed over and `sentTo` keeps the order of departure.
            if (std::find(seen.begin(), seen.end(), boat) == seen.end()) {
                seen.push_back(boat);
                auto* b = boat->getComponent<BoatID>();
                sentTo.push_back(b->spawnTo);
                EXPECT_EQ(b->spawnFrom, 0);
                EXPECT_EQ(b->needPos, shipPos(b->spawnTo));
            }
        }
    }
    EXPECT_EQ(a.wavesInFlight(), 0u);
    EXPECT_EQ(sentTo, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a.count, 40);
}

TEST_F(BattleShipTest, AWaveWhoseLineIsCutSendsNothing) {
    start({{{-8, 0, 0}, ShipType::Player, 30, 65, 0.0f}, {{8, 0, 0}, ShipType::Gray, 50}});
    ShipID& a = ship(0);
    lay(0, 1);
    while (a.wavesInFlight() == 0) {
        frame();
    }
    ASSERT_TRUE(activeBoats(ShipType::Player).empty()) << "a wave's first boat waits a frame";
    // The cut comes after the wave has started but before its first boat, so the wave has to
    // notice it at departure.
    a.lines[0]->needCut = true;
    runFor(1.0);
    EXPECT_EQ(a.wavesInFlight(), 0u);
    EXPECT_TRUE(activeBoats(ShipType::Player).empty());
}

TEST_F(BattleShipTest, DisablingEndsTheWavesAndEnablingStartsTheShipAfresh) {
    start({{{-8, 0, 0}, ShipType::Player, 30, 65, 0.0f},
           {{8, 0, 0}, ShipType::Gray, 50},
           {{0, 0, 10}, ShipType::Gray, 50}});
    ShipID& a = ship(0);
    platform::Ref<platform::SceneObject> line = &lay(0, 1).object();
    while (a.wavesInFlight() == 0) {
        frame();
    }
    a.object().setActive(false);
    EXPECT_EQ(a.wavesInFlight(), 0u);
    runFor(1.0);
    EXPECT_TRUE(activeBoats(ShipType::Player).empty()) << "an ended wave sends nothing";

    // Count and side are changed while the ship is off, so that enabling visibly restores the 30
    // boats and the player's side given to start().
    a.count = 3;
    a.currType = ShipType::Red;
    a.object().setActive(true);
    EXPECT_EQ(a.count, 30);
    EXPECT_EQ(a.currType, ShipType::Player);
    EXPECT_EQ(a.currLevel, 2);
    EXPECT_TRUE(a.lines.empty());
    frame();
    EXPECT_FALSE(line) << "the line left from before is destroyed";
    EXPECT_TRUE(a.shipsGO[0][2]->activeSelf());
    EXPECT_FALSE(a.shipsGO[1][0]->activeSelf());
    EXPECT_EQ(effect(a, true, ShipType::Player).playCount(), 0) << "enable plays no effect";
}

TEST_F(BattleShipTest, AfterTheEndShipsGrowButSendNothing) {
    start({{{-6, 0, 0}, ShipType::Player, 30, 65, 0.0f},
           {{6, 0, 0}, ShipType::Gray, 40},
           {{0, 0, 10}, ShipType::Player, 5}});
    lay(0, 1);
    // The battle ends before any frame has run, so no wave can have started from the line.
    scene.manager->MakeLost();
    const int before = ship(2).count;
    runFor(2.1);
    EXPECT_EQ(ship(0).wavesInFlight(), 0u);
    EXPECT_TRUE(activeBoats(ShipType::Player).empty());
    EXPECT_EQ(ship(2).count, before + 2);
}

} // namespace
