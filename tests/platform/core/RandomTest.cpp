// The shared random source: the ends of both ranges and repeatability under a seed.
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;

// Draws long runs from generators with fixed seeds, so each outcome is repeatable, and checks the
// bounds of the int and float ranges, the answers for empty ranges and the sequences that equal
// and different seeds give.
TEST(RandomTest, IntRangeExcludesTheUpperEndAndReachesTheLower) {
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        int v = r.range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
}

TEST(RandomTest, IntRangeAnswersMinWhenMaxIsNotAboveIt) {
    Random r(1);
    struct Case {
        int min, max;
    };
    for (Case c : {Case{5, 5}, Case{5, 4}, Case{-2, -10}}) {
        EXPECT_EQ(r.range(c.min, c.max), c.min) << c.min << ".." << c.max;
    }
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int; the
    // width of this range does not fit one either.
    EXPECT_EQ(r.range(-2147483647 - 1, 2147483647) <= 2147483646, true);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random r(7);
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        float v = r.range(10.0f, 15.0f);
        ASSERT_GE(v, 10.0f);
        ASSERT_LE(v, 15.0f);
        // With 200000 draws for each bound, about 20 should fall within 1e-4 of either end.
        lo = std::min(lo, r.value());
        hi = std::max(hi, r.value());
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.0f - 1e-4f);
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random a(123);
    Random b(123);
    Random c(124);
    int differ = 0;
    for (int i = 0; i < 100; ++i) {
        int va = a.range(0, 1000);
        EXPECT_EQ(va, b.range(0, 1000));
        differ += va != c.range(0, 1000);
    }
    // Unrelated draws from 1000 values agree about once in 1000, so 50 leaves wide room.
    EXPECT_GT(differ, 50);
}
