// The bot's judgement from what it sees: which line it lays or cuts next.
#include "content/Bot.h"

#include <gtest/gtest.h>

using content::Bot;
using Ship = Bot::Ship;

namespace {

// Hands small made-up boards to the bot's static functions and checks the answers, with no world,
// scene or pointer. A board is a vector of ships, and ships refer to one another by their place in
// it: line targets, the ends of a move and the arguments of the geometry checks are all such
// indices. Sides are the player's (P), red (R) and neutral (G). The random generator gets a fixed
// seed, so that a decision drawing on it comes out the same each time.
constexpr int P = 0, R = 1, G = 2;

// Boards are flat, so y stays 0. The last argument lists the indices of the ships this one already
// has lines to.
Ship at(float x, float z, int side, int count, std::vector<int> lines = {}) {
    Ship s;
    s.world = {x, 0.0f, z};
    s.side = side;
    s.count = count;
    s.lineTargets = std::move(lines);
    return s;
}

} // namespace

TEST(BotTest, LinesFollowTheLevelRule) {
    struct Case {
        int count, lines;
    };
    // Tests both sides of each step: 9 still gives one line and 10 gives two, 29 gives two and 30
    // gives three. At 65 it is still three.
    for (Case c : {Case{0, 1}, Case{9, 1}, Case{10, 2}, Case{29, 2}, Case{30, 3}, Case{65, 3}}) {
        EXPECT_EQ(Bot::linesFor(c.count), c.lines) << "count " << c.count;
    }
}

TEST(BotTest, AThirdShipOnThePathBlocksIt) {
    std::vector<Ship> ships = {at(0, -8, P, 20), at(0, 8, G, 5), at(0.5f, 0, G, 5), at(6, 0, G, 5)};
    // The path runs along x = 0 and ship 2 stands only half a unit beside it.
    EXPECT_TRUE(Bot::blocked(ships, 0, 1));
    // The line to ship 3 slants away and passes ship 2 at about 4.4 units.
    EXPECT_FALSE(Bot::blocked(ships, 0, 3));
    // A ship at the end of the path does not block its own line.
    EXPECT_FALSE(Bot::blocked(ships, 0, 2));
}

TEST(BotTest, LaysFromItsShipToTheCheapestTargetInSight) {
    platform::Random random(7);
    // The weak neutral is chosen over the strong one; the red one behind a
    // neutral is out of sight.
    std::vector<Ship> ships = {at(0, -8, P, 20), at(-6, 2, G, 30), at(6, 2, G, 4), at(6, 10, R, 2)};
    auto move = Bot::decide(ships, random);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->kind, Bot::Move::Lay);
    EXPECT_EQ(move->from, 0);
    // By count alone the red ship, with 2, would be the cheapest. Of the two neutrals, 4 beats 30,
    // hence index 2.
    EXPECT_EQ(move->to, 2);
}

TEST(BotTest, AShipAtItsLineLimitLaysNothing) {
    platform::Random random(7);
    // A count of 5 allows one line, and it is already laid to ship 1. That target is still
    // neutral, so the line is not cut either.
    std::vector<Ship> ships = {at(0, -8, P, 5, {1}), at(0, 6, G, 20), at(6, 0, G, 20)};
    EXPECT_FALSE(Bot::decide(ships, random).has_value());
}

TEST(BotTest, CutsALineThatOnlyFeedsAShipAlreadyWon) {
    platform::Random random(7);
    // With 20 the ship may have two lines and uses one, so the limit does not force the cut. It
    // comes first even though neutral ship 2 is still to be taken.
    std::vector<Ship> ships = {at(0, -8, P, 20, {1}), at(0, 6, P, 3), at(6, 0, G, 20)};
    auto move = Bot::decide(ships, random);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->kind, Bot::Move::Cut);
    EXPECT_EQ(move->from, 0);
    EXPECT_EQ(move->to, 1);
}

TEST(BotTest, ALineItCannotReachIsLeftForTheNextChoice) {
    platform::Random random(7);
    std::vector<Ship> ships = {at(0, -8, P, 20, {1}), at(0, 6, P, 3, {3}), at(8, -8, P, 40),
                               at(8, 8, P, 10), at(-8, 8, R, 10)};
    // Moves in this list are passed over, so the choice falls to the other line between ships of
    // the player, 1 to 3.
    std::vector<Bot::Move> skip = {{Bot::Move::Cut, 0, 1}};
    auto move = Bot::decide(ships, random, skip);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->kind, Bot::Move::Cut);
    EXPECT_EQ(move->from, 1);
    EXPECT_EQ(move->to, 3);
    skip.push_back({Bot::Move::Cut, 1, 3});
    move = Bot::decide(ships, random, skip);
    ASSERT_TRUE(move.has_value());
    // With both cuts skipped only an attack is left. Ship 2 holds 40 and has no line yet, and ship
    // 4 is the one enemy.
    EXPECT_EQ(move->kind, Bot::Move::Lay);
    EXPECT_EQ(move->from, 2);
    EXPECT_EQ(move->to, 4);
}

TEST(BotTest, ALineThatOnlyFeedsOurShipLeavesRoomToAttack) {
    // The ship's one line feeds a ship of ours that needs nothing: its spare
    // line goes at the enemy as if it were free.
    platform::Random random(7);
    std::vector<Ship> ships = {at(0, -8, P, 40, {1}), at(-6, 0, P, 5), at(6, 4, R, 20)};
    // Without the skip the useless line could be cut first, and the spare one would not be put to
    // the test.
    std::vector<Bot::Move> skip = {{Bot::Move::Cut, 0, 1}};
    auto move = Bot::decide(ships, random, skip);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->kind, Bot::Move::Lay);
    EXPECT_EQ(move->from, 0);
    EXPECT_EQ(move->to, 2);
}

TEST(BotTest, KeepsFeedingAWeakShipUnderAttack) {
    platform::Random random(7);
    std::vector<Ship> ships = {at(0, -8, P, 20, {1}), at(0, 2, P, 3), at(0, 10, R, 20, {1})};
    auto move = Bot::decide(ships, random);
    // Ship 1 is as weak as the fed ship in the cutting test, but here a red line reaches it. Doing
    // nothing or laying another line is accepted; cutting is not.
    EXPECT_TRUE(!move.has_value() || move->kind != Bot::Move::Cut);
}

TEST(BotTest, NothingToDoOnceEveryShipIsTheirs) {
    platform::Random random(7);
    std::vector<Ship> ships = {at(0, -8, P, 20), at(0, 6, P, 3)};
    EXPECT_FALSE(Bot::decide(ships, random).has_value());
}

TEST(BotTest, CutsWhereNoOtherLineCrosses) {
    // 0->1 runs along x = 0; the red line 2->3 crosses it at z = 0.
    std::vector<Ship> ships = {at(0, -8, P, 20, {1}), at(0, 8, P, 3), at(-6, 0, R, 20, {3}),
                               at(6, 0, G, 5)};
    // This point is half a unit from the red line, too near for a cut; the next one, at z = 3, is
    // far enough.
    EXPECT_FALSE(Bot::clearOfOtherLines(ships, {0, 0, 0.5f}, 0, 1));
    EXPECT_TRUE(Bot::clearOfOtherLines(ships, {0, 0, 3}, 0, 1));
    // The line to be cut is not an obstacle to itself.
    EXPECT_TRUE(Bot::clearOfOtherLines(ships, {0, 0, -3}, 0, 1));
}

TEST(BotTest, PressesAwayFromItsShipsToCut) {
    std::vector<Ship> ships = {at(0, -8, P, 20), at(0, 8, P, 3)};
    EXPECT_TRUE(Bot::clearOfPlayerShips(ships, {0, 0, 0}));
    // The middle is 8 units from either ship, while z = -5 is only 3 from the ship at z = -8.
    EXPECT_FALSE(Bot::clearOfPlayerShips(ships, {0, 0, -5}));
}

TEST(BotTest, AStyleChangesWhatItLaysAndWhen) {
    // The weak neutral is cheapest; a refused line is not drawn again; a
    // style that waits to grow lays nothing from a small ship.
    std::vector<Ship> ships = {at(0, -8, P, 20), at(-7, 4, G, 30), at(6, 2, G, 4)};
    content::BotStyle patient;
    patient.attackFrom = 40;
    content::BotStyle farFirst;
    farFirst.countWeight = 0.0f;
    farFirst.distWeight = -1.0f;
    farFirst.jitter = 0.0f;
    struct Case {
        const char* what;
        content::BotStyle style;
        std::vector<Bot::Move> avoid;
        int to; // -1: nothing laid
    };
    for (const Case& c :
         {Case{"default", {}, {}, 2},
          Case{"the cheapest was refused", {}, {{Bot::Move::Lay, 0, 2}}, 1},
          Case{"both refused", {}, {{Bot::Move::Lay, 0, 2}, {Bot::Move::Lay, 0, 1}}, -1},
          Case{"waits to grow", patient, {}, -1},
          Case{"weights the distance only", farFirst, {}, 1}}) {
        platform::Random random(7);
        auto move = Bot::decide(ships, random, {}, c.style, c.avoid);
        if (c.to < 0) {
            EXPECT_FALSE(move.has_value()) << c.what;
        } else {
            ASSERT_TRUE(move.has_value()) << c.what;
            EXPECT_EQ(move->kind, Bot::Move::Lay) << c.what;
            EXPECT_EQ(move->to, c.to) << c.what;
        }
    }
}

TEST(BotTest, DrawnStylesDifferAndRepeatForASeed) {
    platform::Random a(3), b(3);
    content::BotStyle first = content::BotStyle::drawn(a);
    EXPECT_EQ(first, content::BotStyle::drawn(b));
    EXPECT_NE(first, content::BotStyle::drawn(a));
    // A person's pace: never more than a few decisions a second.
    for (int i = 0; i < 200; ++i) {
        content::BotStyle s = content::BotStyle::drawn(a);
        EXPECT_GE(s.thinkSeconds, 0.4f);
        EXPECT_LE(s.thinkSeconds, 1.2f);
    }
}
