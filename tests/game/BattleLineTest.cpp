// Lines: how AddLine places them, the halving of the body when the reverse
// line exists (and what hides it), and CanAddLine's rule incl. line of sight.
#include "game/BattleFixture.h"

#include <gtest/gtest.h>

using namespace battletest;

namespace {

// Lays lines directly, without the pointer, and reads the result from the LineID and its visible
// body. Whether a body is whole or halved is decided by a periodic ray test in each line, so tests
// must let game time pass, usually 0.25 seconds, before reading half, the scale or the tail. A
// reverse line halves a body when the ray meets it first; something else in front hides it.
// CanAddLine is checked separately, before and after lines take up slots.
class BattleLineTest : public BattleTest {
protected:
    static Vec3 bodyPosition(LineID& l) { return l.lineBase->transform().position(); }
    // Reads the local scale, so a whole body gives 1 whatever the distance between the ships; the
    // root's own scale carries the length.
    static float bodyScale(LineID& l) { return l.lineBase->transform().localScale().x; }
    static void expectNear(Vec3 a, Vec3 b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
    }
};

TEST_F(BattleLineTest, AddLineSpansTheShipsAsAChildOfTheStartShip) {
    start({{{-6, 0, 2}, ShipType::Player, 5}, {{6, 0, -3}, ShipType::Gray, 5}});
    LineID& l = lay(0, 1);
    EXPECT_EQ(l.transform().parent(), &core->ships[0]->transform());
    EXPECT_EQ(l.startShip, 0);
    EXPECT_EQ(l.endShip, 1);
    EXPECT_EQ(l.type, ShipType::Player);
    EXPECT_EQ(l.startPos, shipPos(0));
    EXPECT_EQ(l.endPos, shipPos(1));
    // The offset is (12, 0, -5), which is 13 units long, so the root's z scale must come out as
    // 1.3.
    const Vec3 d = shipPos(1) - shipPos(0);
    expectNear(l.transform().position(), (shipPos(0) + shipPos(1)) * 0.5f, "root at the midpoint");
    expectNear(l.transform().forward(), glm::normalize(d), "root looks along the line");
    EXPECT_NEAR(l.transform().localScale().z, 0.1f * glm::length(d), 1e-4f);
    ASSERT_EQ(ship(0).lines.size(), 1u);
    EXPECT_EQ(ship(0).lines[0].get(), &l);
    // Calls AddLine directly, without asking CanAddLine first, so the refusal has to come from
    // AddLine itself.
    core->AddLine(1, 1);
    EXPECT_TRUE(ship(1).lines.empty()) << "a line to itself is never laid";
}

TEST_F(BattleLineTest, LoneLineShowsItsWholeBodyAtTheMiddle) {
    start({{{-8, 0, 0}, ShipType::Player, 5}, {{8, 0, 0}, ShipType::Gray, 5}});
    LineID& l = lay(0, 1);
    // Long enough for at least one ray test, so the whole body is a result of the test and not
    // just the initial state.
    runFor(0.25);
    EXPECT_FALSE(l.half);
    EXPECT_FLOAT_EQ(bodyScale(l), 1.0f);
    expectNear(bodyPosition(l), Vec3(0, 0, 0), "body centred between the ships");
    EXPECT_TRUE(l.lineTail->activeSelf());
}

TEST_F(BattleLineTest, OppositeLinesShowHalfBodiesThatMeetInTheMiddle) {
    start({{{-8, 0, 0}, ShipType::Player, 5, 65, 0.0f},
           {{8, 0, 0}, ShipType::Red, 5, 65, 0.0f},
           {{0, 0, 14}, ShipType::Gray, 50}});
    LineID& ab = lay(0, 1);
    LineID& ba = lay(1, 0);
    runFor(0.25);
    for (LineID* l : {&ab, &ba}) {
        EXPECT_TRUE(l->half) << "line from " << l->startShip;
        EXPECT_FLOAT_EQ(bodyScale(*l), 0.5f);
        EXPECT_FALSE(l->lineTail->activeSelf()) << "no cutting where only the other line shows";
    }
    // The ships are 16 apart, so a half body is 8 long and its centre lies 4 from its own ship: x
    // = -4 for one line and x = 4 for the other.
    expectNear(bodyPosition(ab), Vec3(-4, 0, 0), "a quarter of the way from A");
    expectNear(bodyPosition(ba), Vec3(4, 0, 0), "a quarter of the way from B");

    // Cut one: the other is whole again at its next test.
    ab.needCut = true;
    runFor(0.25);
    EXPECT_TRUE(ship(0).lines.empty());
    EXPECT_FALSE(ba.half);
    EXPECT_FLOAT_EQ(bodyScale(ba), 1.0f);
    expectNear(bodyPosition(ba), Vec3(0, 0, 0), "whole body back in the middle");
}

TEST_F(BattleLineTest, OtherLinesFromTheSameShipsDoNotHalveTheBody) {
    start({{{-8, 0, 0}, ShipType::Player, 15, 65, 0.0f},
           {{8, 0, 0}, ShipType::Red, 15, 65, 0.0f},
           {{0, 0, 12}, ShipType::Gray, 50},
           {{0, 0, -12}, ShipType::Gray, 50}});
    LineID& ab = lay(0, 1);
    // Both extra lines share a ship with A-B but end elsewhere. Matching the reverse line by one
    // of its ships instead of both would halve the body here.
    lay(0, 2);
    lay(1, 3);
    runFor(0.25);
    EXPECT_FALSE(ab.half) << "lines leaving A or B elsewhere are not the reverse line";
}

TEST_F(BattleLineTest, CrossingLineBeforeTheReverseLineHidesIt) {
    start({{{-8, 0, 0}, ShipType::Player, 5, 65, 0.0f},
           {{8, 0, 0}, ShipType::Red, 5, 65, 0.0f},
           {{-3, 0, 4}, ShipType::Red, 5, 65, 0.0f},
           {{-3, 0, -12}, ShipType::Gray, 50}});
    LineID& ab = lay(0, 1);
    LineID& ba = lay(1, 0);
    // From A at x = -8 the crossing is 5 units away, before the middle at 8, so A's ray meets it
    // first. From B it is 11 units away, and B's ray reaches line A-B before it.
    lay(2, 3); // crosses A-B at x = -3: before the middle seen from A, behind it from B
    runFor(0.25);
    EXPECT_FALSE(ab.half);
    EXPECT_TRUE(ba.half) << "from B the crossing line lies behind the middle";
}

TEST_F(BattleLineTest, TimeScaleZeroStopsTheTests) {
    start({{{-8, 0, 0}, ShipType::Player, 5, 65, 0.0f},
           {{8, 0, 0}, ShipType::Red, 5, 65, 0.0f},
           {{0, 0, 14}, ShipType::Gray, 50}});
    LineID& ab = lay(0, 1);
    runFor(0.25);
    // The first run has already given line A-B a test without a reverse line, so it starts from a
    // settled whole body.
    world.time().setTimeScale(0.0f);
    lay(1, 0);
    // Frames still run, but at scale 0 they add no game time, so the ray clock stands still and
    // the new reverse line goes unnoticed.
    frames(30);
    EXPECT_FALSE(ab.half);
    world.time().setTimeScale(1.0f);
    runFor(0.25);
    EXPECT_TRUE(ab.half);
}

TEST_F(BattleLineTest, ReverseLineIsSeenOnlyOnceMoreThanAPeriodHasGathered) {
    start({{{-8, 0, 0}, ShipType::Player, 5, 65, 0.0f},
           {{8, 0, 0}, ShipType::Red, 5, 65, 0.0f},
           {{0, 0, 14}, ShipType::Gray, 50}});
    LineID& ab = lay(0, 1);
    LineID& ba = lay(1, 0);
    // Together the two runs bracket the period: 0.08 seconds is too short for a test, while 0.08 +
    // 0.06 = 0.14 is enough.
    runFor(0.08);
    EXPECT_FALSE(ab.half) << "no test before rayPeriod has gathered";
    EXPECT_FLOAT_EQ(bodyScale(ab), 1.0f) << "the body keeps the template's placement";
    runFor(0.06);
    EXPECT_TRUE(ab.half);
    EXPECT_TRUE(ba.half);
    EXPECT_LT(ab.rayTime, ab.rayPeriod) << "the clock starts again after a test";
}

// What the line's own cast meets first decides: a collider that belongs to no
// line hides the reverse line, one below the reverse line's root is that line.
class BattleLineHitTest : public BattleLineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BattleLineHitTest, FirstHitCountsAsTheReverseLineOnlyThroughALineID) {
    const bool underReverseLine = GetParam();
    start({{{-8, 0, 0}, ShipType::Player, 5, 65, 0.0f},
           {{8, 0, 0}, ShipType::Red, 5, 65, 0.0f},
           {{0, 0, 14}, ShipType::Gray, 50}});
    LineID& ab = lay(0, 1);
    LineID& ba = lay(1, 0);
    // The two variants differ in the parent alone; layer, place and size are the same. Below the
    // reverse line's root the hit leads up to a LineID, below ship 2 it does not.
    platform::SceneObject& blocker = underReverseLine
                                         ? world.create("Probe Part", ba.transform())
                                         : world.create("Buoy", core->ships[2]->transform());
    // Puts the blocker on the layer the line's ray looks at; on another layer it could be passed
    // over and the false case would see the reverse line.
    blocker.setLayer(kLineProbeLayer);
    // Sets the world position after parenting, so both variants end up at the same point, 4 units
    // from A, despite their different parents.
    blocker.transform().setPosition(Vec3(-4, 0, 0)); // met from A before the reverse probe
    blocker.addComponent<platform::BoxCollider>(Vec3(0.5f)).setTrigger(true);
    runFor(0.25);
    EXPECT_EQ(ab.half, underReverseLine);
    EXPECT_FLOAT_EQ(bodyScale(ab), underReverseLine ? 0.5f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Blocker, BattleLineHitTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // GoogleTest requires these suffixes to be unique and made of
                             // letters, digits or underscores, so they are written without spaces.
                             return info.param ? std::string("BelowTheReverseLine")
                                               : std::string("OfNoLine");
                         });

TEST_F(BattleLineTest, CanAddLineRule) {
    start({
        {{-8, 0, 0}, ShipType::Player, 5, 65, 0.0f}, // 0 A: one slot
        {{8, 0, 0}, ShipType::Player, 15, 65, 0.0f}, // 1 B: two slots
        {{0, 0, 10}, ShipType::Red, 15, 65, 0.0f},   // 2 R
        {{0, 0, -10}, ShipType::Gray, 5},            // 3 G
        {{-8, 0, -16}, ShipType::Gray, 5},           // 4 H, behind K seen from A
        {{-8, 0, -8}, ShipType::Gray, 5},            // 5 K
        {{8, 0, -8}, ShipType::Player, 5, 65, 0.0f}, // 6 P
    });
    struct Case {
        int from, to;
        bool allowed;
        const char* why;
    };
    // Prints the pair and the reason with each failure, since all cases share one expectation.
    auto check = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            EXPECT_EQ(core->CanAddLine(c.from, c.to), c.allowed)
                << c.from << " -> " << c.to << ": " << c.why;
        }
    };
    // With no lines laid, refusals here come from the target or from sight. Ships 0, 5 and 4 stand
    // in a row at x = -8 with z = 0, -8 and -16, so 5 blocks the other two in both directions. A
    // target of -1 stands for a free end.
    check({
        {0, 0, false, "a ship never lines to itself"},
        {0, -1, true, "free end, a slot left"},
        {0, 3, true, "clear sight to a gray ship"},
        {0, 5, true, "the nearer gray ship"},
        {0, 4, false, "a third ship stands in the way"},
        {4, 0, false, "the same in the other direction"},
        {1, 6, true, "a reinforcing line to the own side"},
        {2, 1, true, "red may attack the player"},
    });
    // Uses up A's single slot and one of two slots each for B and R. B and R can still take a
    // line, so their refusals below come from the pairing and not from the limit.
    lay(0, 1);
    lay(2, 1);
    lay(1, 3);
    check({
        {0, -1, false, "the start ship is at its limit"},
        {0, 3, false, "the start ship is at its limit"},
        {1, 0, false, "the target of the own side already holds a line back"},
        {1, 2, true, "an opposing ship's line back does not forbid it"},
        {1, 3, false, "no second line to the same target"},
        {1, -1, true, "B still has a slot"},
        {2, 1, false, "red already holds that line"},
    });
}

} // namespace
