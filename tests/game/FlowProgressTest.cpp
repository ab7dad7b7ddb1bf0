// GameData's progression: the fixed list in order, then random levels drawn from
// [startRandomLevel, totalLevels) for ever; losses change nothing; testing mode.
#include "game/FlowFixture.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

using namespace flowtest;

namespace {

// Drives GameData directly, without a scene. With these settings the random draw covers the
// indices 3 to 9. The fixed seed makes the draws repeatable, and the destructor takes it off the
// shared generator again so that later tests do not inherit it.
class FlowProgressTest : public ::testing::Test {
protected:
    FlowProgressTest() {
        settings->totalLevels = 10;
        settings->startRandomLevel = 3;
        platform::Random::shared().setSeed(42);
    }
    ~FlowProgressTest() override { platform::Random::shared().unseed(); }

    // Stores a record and loads it, as at the start of a session.
    void start(Data record) {
        ASSERT_TRUE(SaveSystem::SavePlayer(record));
        data.Awake();
    }
    // Reads the file into a fresh record, so a comparison with it checks what was written and not
    // what is in memory.
    Data stored() const {
        Data d;
        SaveSystem::LoadPlayer(d);
        return d;
    }

    // The order of these members matters: the settings must exist before the GameData that is
    // built from them. Both share one settings object, so a test can change it after construction.
    TempDataDir dir;
    std::shared_ptr<GameSettings> settings = std::make_shared<GameSettings>();
    GameData data{settings};
};

} // namespace

TEST_F(FlowProgressTest, WinsWalkTheFixedList) {
    start({0, 1, false});
    // Win number i turns {i - 1, i} into {i, i + 1}. The ninth leads to index 9, the last of ten
    // levels, so the random flag is still off at the end of the loop.
    for (int i = 1; i <= 9; ++i) {
        data.OnWin(10);
        EXPECT_EQ(data.data(), (Data{i, i + 1, false}));
        EXPECT_EQ(stored(), data.data()) << "every win is saved at once";
    }
}

TEST_F(FlowProgressTest, WinningTheLastLevelSwitchesToRandomLevels) {
    start({9, 10, false});
    // The next index would be 10, which equals the count, so the list is over and the level is
    // drawn instead. The player level keeps counting, from 10 to 11.
    data.OnWin(10);
    EXPECT_TRUE(data.data().randomLevels);
    EXPECT_EQ(data.playerLevel(), 11);
    EXPECT_GE(data.idLevel(), 3);
    EXPECT_LT(data.idLevel(), 10);
    EXPECT_EQ(stored(), data.data());
}

TEST_F(FlowProgressTest, RandomLevelsStayInsideTheDrawBoundsForEver) {
    start({5, 20, true});
    std::set<int> drawn;
    for (int i = 0; i < 300; ++i) {
        data.OnWin(10);
        ASSERT_TRUE(data.data().randomLevels);
        ASSERT_GE(data.idLevel(), 3);
        ASSERT_LT(data.idLevel(), 10);
        drawn.insert(data.idLevel());
    }
    // The indices 3 to 9 are seven levels. The player level grows by one with each of the 300
    // wins, from 20 to 320.
    EXPECT_EQ(drawn.size(), 7u) << "every level from startRandomLevel on is drawn";
    EXPECT_EQ(data.playerLevel(), 320);
    EXPECT_EQ(stored(), data.data());
}

TEST_F(FlowProgressTest, TheEndOfTheListIsJudgedByTheCountPassedIn) {
    settings->totalLevels = 20; // the draw uses the settings, the end test the argument
    start({4, 5, false});
    // From index 4 the next would be 5, which reaches the count passed in, although the settings
    // allow 20 levels. The index then drawn may be as high as 19.
    data.OnWin(5);
    EXPECT_TRUE(data.data().randomLevels);
    EXPECT_GE(data.idLevel(), 3);
    EXPECT_LT(data.idLevel(), 20);
}

TEST_F(FlowProgressTest, ALossChangesNeitherTheRecordNorTheFile) {
    start({4, 7, false});
    const auto before = readFile(dir.playerFile());
    data.OnLost();
    EXPECT_EQ(data.data(), (Data{4, 7, false}));
    EXPECT_EQ(readFile(dir.playerFile()), before);
}

TEST_F(FlowProgressTest, TestingModePlaysOneLevelButWinsStillAdvance) {
    settings->isTestingMode = true;
    settings->indexTestLevel = 3;
    start({0, 1, false});
    EXPECT_EQ(data.GetIDLevel(), 3);
    // The test index covers only what GetIDLevel answers. The record underneath still moves by two
    // wins, from {0, 1} to {2, 3}, and is saved.
    data.OnWin(10);
    data.OnWin(10);
    EXPECT_EQ(data.GetIDLevel(), 3);
    EXPECT_EQ(stored(), (Data{2, 3, false}));
}

TEST_F(FlowProgressTest, ANegativeStoredIndexWinsAsTheFirstLevel) {
    struct Case {
        int stored;
        int total;
        Data after;
    };
    // A negative index counts as 0, so a win among ten levels leads to index 1. With a single
    // level the index stays 0 and the random flag stays off. The smallest int is written as a
    // subtraction because 2147483648 does not fit an int.
    for (const Case c : {Case{-1, 10, {1, 8, false}}, Case{-5, 10, {1, 8, false}},
                         Case{-2147483647 - 1, 10, {1, 8, false}}, Case{-3, 1, {0, 8, false}}}) {
        SCOPED_TRACE(c.stored);
        start({c.stored, 7, false});
        data.OnWin(c.total);
        EXPECT_EQ(data.data(), c.after);
        EXPECT_EQ(stored(), c.after);
    }
}

TEST_F(FlowProgressTest, TheLargestPlayerLevelStaysWhereItIs) {
    // Adding one to this value would overflow, so the player level stops here while the index
    // still moves on, from 2 to 3 in the table and into the random draw in the last part.
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        Data before;
        Data after;
    };
    const Case cases[] = {
        {"one below", {2, kLargest - 1, false}, {3, kLargest, false}},
        {"fixed list", {2, kLargest, false}, {3, kLargest, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.before);
        data.OnWin(10);
        EXPECT_EQ(data.data(), c.after);
        EXPECT_EQ(stored(), c.after);
    }
    start({9, kLargest, false});
    data.OnWin(10);
    EXPECT_TRUE(data.data().randomLevels) << "the level list still moves on";
    EXPECT_EQ(data.playerLevel(), kLargest);
}
