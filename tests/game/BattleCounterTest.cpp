// Ship counters: the count text, the badge's side colour and the three dots'
// colours and layout, redrawn when the ship changes.
#include "game/BattleFixture.h"

#include <gtest/gtest.h>

using namespace battletest;

namespace {

// The helpers read what is actually drawn on the counter's text, image and dots, not the ship's
// state. A test therefore changes the ship, runs a frame so that the counter can redraw, and only
// then compares.
class BattleCounterTest : public BattleTest {
protected:
    ShipCounter& counterOf(int i) {
        return *(*StreamData::shipCounters)[static_cast<std::size_t>(i)];
    }
    std::string text(int i) { return counterOf(i).counterText->text(); }
    platform::Color badge(int i) { return counterOf(i).counterImage->color(); }
    platform::Color dotColor(int i, int k) { return counterOf(i).levelDots[k]->color(); }
    Vec2 dotAt(int i, int k) {
        return counterOf(i).levelDots[k]->rectTransform().anchoredPosition();
    }
};

// A clear dot is a slot the ship does not have; kFree marks a slot it has but no line uses. A slot
// in use takes the side's colour.
const platform::Color kClear(0, 0, 0, 0);
const platform::Color kFree(1, 1, 1, 0.9f);

// 64 and 65 stand on either side of the switch from number to MAX.
TEST_F(BattleCounterTest, TextShowsTheCountUpTo64ThenMax) {
    start({{{-8, 0, 0}, ShipType::Gray, 64, 70},
           {{8, 0, 0}, ShipType::Gray, 65, 70},
           {{0, 0, 10}, ShipType::Gray, 0},
           {{0, 0, -10}, ShipType::Player, 7}});
    frame();
    EXPECT_EQ(text(0), "64");
    EXPECT_EQ(text(1), "MAX");
    EXPECT_EQ(text(2), "0");
    EXPECT_EQ(text(3), "7");
}

TEST_F(BattleCounterTest, DotsShowTheSlotsAndTheLinesInUse) {
    start({{{-8, 0, 0}, ShipType::Player, 10, 65, 0.0f},
           {{8, 0, 0}, ShipType::Red, 35, 65, 0.0f},
           {{0, 0, 10}, ShipType::Gray, 35},
           {{0, 0, -10}, ShipType::Player, 3, 65, 0.0f}});
    // Only outgoing lines fill dots: ship 3 is the target of one and its single dot still shows
    // free.
    lay(0, 2);
    lay(1, 2);
    lay(1, 3);
    frame();
    struct Case {
        int ship;
        platform::Color badge;
        platform::Color dots[3];
        Vec2 at[3];
    };
    const platform::Color player = sideColors[0], red = sideColors[1], gray = sideColors[2];
    // Dots in use are spaced 25 apart and centred: one at 0, two at -12.5 and 12.5, three at -25,
    // 0 and 25. Counts of 3, 10 and 35 give one, two and three slots. The gray ship is laid out
    // for three but shows none. Dots not yet placed stay at (0, 0).
    const Case cases[] = {
        {0, player, {player, kFree, kClear}, {{-12.5f, 15}, {12.5f, 15}, {0, 0}}},
        {1, red, {red, red, kFree}, {{-25, 15}, {0, 15}, {25, 15}}},
        {2, gray, {kClear, kClear, kClear}, {{-25, 15}, {0, 15}, {25, 15}}},
        {3, player, {kFree, kClear, kClear}, {{0, 15}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(badge(c.ship), c.badge) << "ship " << c.ship;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(dotColor(c.ship, k), c.dots[k]) << "ship " << c.ship << " dot " << k;
            EXPECT_EQ(dotAt(c.ship, k), c.at[k]) << "ship " << c.ship << " dot " << k;
        }
    }
}

TEST_F(BattleCounterTest, RedrawsInTheFrameTheShipChanges) {
    start({{{-8, 0, 0}, ShipType::Player, 0, 65, 0.0f},
           {{8, 0, 0}, ShipType::Red, 5, 65, 0.0f},
           {{0, 0, 10}, ShipType::Player, 5, 65, 0.0f}});
    frame();
    EXPECT_EQ(badge(0), sideColors[0]);
    platform::SceneObject& boat =
        pool->SpawnPool(ShipType::Red, Vec3(200, 0, 0), platform::kIdentity);
    auto* b = boat.getComponent<BoatID>();
    b->needPos = Vec3(200, 0, 0);
    b->type = ShipType::Red;
    b->spawnFrom = 1;
    b->spawnTo = 0;
    // The ship's count is 0, so one boat turns it red with a count of 1. That gives the new owner
    // one slot and no line, hence the free dot.
    ship(0).ReceiveBoat(boat);
    frame();
    EXPECT_EQ(badge(0), sideColors[1]);
    EXPECT_EQ(text(0), "1");
    EXPECT_EQ(dotColor(0, 0), kFree);

    // A change of the count alone redraws all: a dot recoloured by hand is repainted.
    counterOf(2).levelDots[0]->setColor(platform::Color(0, 1, 0, 1));
    frame();
    EXPECT_EQ(dotColor(2, 0), platform::Color(0, 1, 0, 1)) << "nothing changed, nothing drawn";
    // Going from 5 to 6 keeps one slot and the same side, so only the text has to differ; the
    // repainted dot shows that the whole counter was drawn again.
    ship(2).count += 1;
    frame();
    EXPECT_EQ(text(2), "6");
    EXPECT_EQ(dotColor(2, 0), kFree);
}

TEST_F(BattleCounterTest, DotsBeyondTheLimitKeepTheirPlaceAndTurnClear) {
    start({{{-8, 0, 0}, ShipType::Player, 35, 65, 0.0f}, {{8, 0, 0}, ShipType::Gray, 5}});
    frame();
    struct Step {
        int count;
        platform::Color dots[3];
        Vec2 at[3];
    };
    // The order of the rows matters, because each starts from the positions the last one left. At
    // 15 the third dot turns clear but stays at 25 from the first row; at 5 the second also stays,
    // at 12.5. At 30 all three are placed afresh.
    const Step steps[] = {
        {35, {kFree, kFree, kFree}, {{-25, 15}, {0, 15}, {25, 15}}},
        {15, {kFree, kFree, kClear}, {{-12.5f, 15}, {12.5f, 15}, {25, 15}}},
        {5, {kFree, kClear, kClear}, {{0, 15}, {12.5f, 15}, {25, 15}}},
        {30, {kFree, kFree, kFree}, {{-25, 15}, {0, 15}, {25, 15}}},
    };
    for (const Step& step : steps) {
        ship(0).count = step.count;
        frame();
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(dotColor(0, k), step.dots[k]) << "count " << step.count << " dot " << k;
            EXPECT_EQ(dotAt(0, k), step.at[k]) << "count " << step.count << " dot " << k;
        }
    }
}

} // namespace
