// The weighted choice and the draw without repetition, under a seeded source.
#include "engine/Randoms.h"
#include "ToolkitFixture.h"

#include <algorithm>

using engine::DataRandom;
using engine::Randoms;

namespace {

// Checks the weighted choice by replaying each seeded draw on a second generator and comparing the
// answer with a small model, expectedFor, which walks the same shares. The draw without repetition
// is checked by sorting its result and comparing it with the input, since its order is random.
// Both depend on the shared source that the fixture seeds, and the logged errors are read from the
// fixture's capture.
class RandomsTest : public toolkittest::ToolkitTest {};

// The value the choice must answer for a draw r, following the shares.
int expectedFor(int r, const std::vector<DataRandom>& entries) {
    // s is the running sum of the shares passed so far, and an entry owns the half-open span from
    // s to s + percent. With shares 60, 60 and 10, r = 59 gives the first entry, r = 60 the
    // second, and the third starts at 120, beyond any draw. With 0, -5 and 100 the first two spans
    // are empty and s drops to -5, so the last entry owns 0 to 94 and 95 to 99 give -1.
    float s = 0.0f;
    for (const auto& e : entries) {
        if (s <= static_cast<float>(r) && static_cast<float>(r) < s + e.percent) {
            return e.value;
        }
        s += e.percent;
    }
    return -1;
}

TEST_F(RandomsTest, EachEntryOwnsTheWholeNumbersOfItsShare) {
    const struct {
        const char* name;
        std::vector<DataRandom> entries;
        int firstOwner; // the value drawn for r = 0
    } rows[] = {
        {"halves", {DataRandom(1, 50), DataRandom(2, 50)}, 1},
        {"a third short", {DataRandom(5, 30)}, 5},
        {"over a hundred", {DataRandom(1, 60), DataRandom(2, 60), DataRandom(3, 10)}, 1},
        {"zero and negative shares", {DataRandom(8, 0), DataRandom(9, -5), DataRandom(4, 100)}, 4},
        {"fractional", {DataRandom(1, 0.5f), DataRandom(2, 99.5f)}, 1},
    };
    for (const auto& row : rows) {
        // Pins the model to a hand-written answer first, so that the model and the choice cannot
        // agree on a shared mistake at r = 0.
        EXPECT_EQ(expectedFor(0, row.entries), row.firstOwner) << row.name;
        // The same seed twice: the choice must map each draw r as the shares say.
        platform::Random mirror;
        for (int i = 0; i < 300; ++i) {
            const std::uint64_t seed = 1000u + static_cast<std::uint64_t>(i);
            // Both generators restart from one seed before each draw, so the mirror's number is
            // the one the choice is about to take from the shared source.
            mirror.setSeed(seed);
            platform::Random::shared().setSeed(seed);
            const int r = mirror.range(0, 100);
            ASSERT_EQ(Randoms::CustomRandom(row.entries), expectedFor(r, row.entries))
                << row.name << " r=" << r;
        }
    }
}

TEST_F(RandomsTest, HalvesAlwaysDrawAndAShortShareLogsTheErrorForTheRest) {
    for (int i = 0; i < 200; ++i) {
        const int v = Randoms::CustomRandom({DataRandom(1, 50), DataRandom(2, 50)});
        ASSERT_TRUE(v == 1 || v == 2) << v;
    }
    EXPECT_FALSE(errorLogged());

    int misses = 0;
    for (int r = 0; r < 100; ++r) {
        misses += expectedFor(r, {DataRandom(5, 30)}) == -1 ? 1 : 0;
    }
    // The single share owns r = 0 to 29, which leaves 70 of the 100 draws without an owner.
    EXPECT_EQ(misses, 70);
    int answeredMinusOne = 0;
    for (int i = 0; i < 400; ++i) {
        // Cleared before each draw, or an earlier miss would still count as an error on a later
        // hit.
        log.clear();
        const int v = Randoms::CustomRandom({DataRandom(5, 30)});
        ASSERT_TRUE(v == 5 || v == -1);
        if (v == -1) {
            ++answeredMinusOne;
            ASSERT_TRUE(log.contains(platform::LogLevel::Error, "Ranges is not correct..."));
        } else {
            ASSERT_FALSE(errorLogged());
        }
    }
    EXPECT_GT(answeredMinusOne, 0);
}

TEST_F(RandomsTest, AnEmptyListLogsTheErrorAndAnswersMinusOne) {
    EXPECT_EQ(Randoms::CustomRandom({}), -1);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Ranges is not correct..."));
}

TEST_F(RandomsTest, DrawsWithoutReusingAPosition) {
    const std::vector<std::int32_t> values{4, 8, 15, 16, 23, 42};
    for (int i = 0; i < 50; ++i) {
        auto all = Randoms::GetRandomsNotRepeated(values, 6);
        std::sort(all.begin(), all.end());
        ASSERT_EQ(all, values) << "a full draw is a permutation";
        auto three = Randoms::GetRandomsNotRepeated(values, 3);
        ASSERT_EQ(three.size(), 3u);
        std::sort(three.begin(), three.end());
        // The six values are distinct, so equal neighbours after sorting would mean that one
        // position was drawn twice.
        ASSERT_EQ(std::adjacent_find(three.begin(), three.end()), three.end()) << "no repeat";
    }
    EXPECT_EQ(values, (std::vector<std::int32_t>{4, 8, 15, 16, 23, 42})) << "argument unchanged";
    EXPECT_TRUE(Randoms::GetRandomsNotRepeated(values, 0).empty());

    // A value listed twice may come out twice, never more.
    auto twice = Randoms::GetRandomsNotRepeated({7, 7, 1}, 3);
    std::sort(twice.begin(), twice.end());
    EXPECT_EQ(twice, (std::vector<std::int32_t>{1, 7, 7}));
    EXPECT_FALSE(errorLogged());
}

TEST_F(RandomsTest, AskingForTooManyOrANegativeCountLogsAndAnswersWhatIsThere) {
    auto all = Randoms::GetRandomsNotRepeated({1, 2, 3}, 5);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "numbersNeeds is 5"));
    log.clear();
    EXPECT_TRUE(Randoms::GetRandomsNotRepeated({1, 2, 3}, -1).empty());
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "numbersNeeds is -1"));
    log.clear();
    // One number from an empty list is already too many, so this takes the error path as well.
    EXPECT_TRUE(Randoms::GetRandomsNotRepeated({}, 1).empty());
    EXPECT_TRUE(errorLogged());
}

} // namespace
