// The coin balance: first run and later runs, earning and spending with their
// refusals and events, coins collected per level, saving and reset.
#include "engine/coin/CoinsInfo.h"

#include "data/SaverFixture.h"
#include "game/GameDelegate.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using engine::coin::CoinsInfo;
using engine::coin::OperationType;
using engine::coin::ParametersUpdate;
using savertest::stored;

namespace {

// The top of the balance's range, used to test amounts that just fit and amounts one too large.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Destroying an asset and calling load() again in the same test stands for a new run, since both
// use the same stored data. updates gathers the events of all assets a test loads, in order.
class CoinsInfoTest : public ::testing::Test {
protected:
    // A newly loaded asset with this authored balance, as a run would load it.
    std::unique_ptr<CoinsInfo> load(std::int32_t authored, std::int32_t init = 0) {
        auto coins = std::make_unique<CoinsInfo>();
        // The authored values must be in place before Awake(), which either stores this balance or
        // replaces it with the stored one.
        coins->_data.totalCoins = authored;
        coins->initCoins = init;
        coins->Awake();
        // Added after Awake(), so updates holds only what is raised once loading is done. The
        // lambda keeps a pointer to the fixture, which outlives the assets local to a test.
        coins->onUpdate.add([this](ParametersUpdate p) { updates.push_back(p); });
        return coins;
    }

    savertest::TempDataDir dir;
    std::vector<ParametersUpdate> updates;
};

} // namespace

TEST_F(CoinsInfoTest, AFirstRunStoresTheAuthoredBalanceAndLaterRunsLoadIt) {
    EXPECT_FALSE(stored("engine.coin.Data").has_value());
    auto first = load(250);
    EXPECT_EQ(first->totalCoins(), 250);
    EXPECT_EQ(stored("engine.coin.Data"), R"({"totalCoins":250})");
    first->AddCoins(50);
    first->Save();
    // The first asset is gone before the next load, so 300 (250 + 50) can come only from the
    // record; the authored 10 is ignored.
    first.reset();

    auto later = load(10);
    EXPECT_EQ(later->totalCoins(), 300);
}

// Loading stores 100 at once, while the 900 earned stay in memory and are lost with the asset. The
// second load finds that record, so its authored 0 doesn't count.
TEST_F(CoinsInfoTest, EarningsAreNotSavedUntilSave) {
    auto coins = load(100);
    EXPECT_TRUE(coins->AddCoins(900));
    coins.reset();
    EXPECT_EQ(load(0)->totalCoins(), 100);
}

TEST_F(CoinsInfoTest, RefusedAmountsChangeNothingAndRaiseNothing) {
    struct Case {
        std::int32_t balance;
        bool earn;
        std::int32_t amount;
    };
    // Zero, negative amounts and amounts just past a limit: kMax - 10 has room for 10, not 11, and
    // a balance of 100 can't pay 101.
    const Case cases[] = {
        {100, true, 0},  {100, true, -5},  {kMax - 10, true, 11}, {kMax, true, 1},
        {100, false, 0}, {100, false, -5}, {100, false, 101},     {0, false, 1},
    };
    auto coins = load(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << (c.earn ? " + " : " - ") << c.amount);
        // Written directly to the field, so setting up a case raises no event. The 3 is a marker
        // that a refused call must leave alone.
        coins->_data.totalCoins = c.balance;
        coins->coinsCollected = 3;
        bool taken = c.earn ? coins->AddCoins(c.amount) : coins->BuyProduct(c.amount);
        EXPECT_FALSE(taken);
        EXPECT_EQ(coins->totalCoins(), c.balance);
        EXPECT_EQ(coins->coinsCollected, 3);
        EXPECT_TRUE(updates.empty());
    }
}

TEST_F(CoinsInfoTest, EarningRaisesBalanceAndCollectedAndSpendingOnlyTheBalance) {
    auto coins = load(100);
    EXPECT_TRUE(coins->AddCoins(40));
    EXPECT_TRUE(coins->AddCoins(kMax - 140)); // exactly to the largest balance
    EXPECT_EQ(coins->totalCoins(), kMax);
    EXPECT_TRUE(coins->BuyProduct(kMax));
    EXPECT_EQ(coins->totalCoins(), 0);
    EXPECT_EQ(coins->coinsCollected, kMax - 100);
    // Each row is the new balance, the amount, the coins collected and the operation. Collected
    // reaches 40 + (kMax - 140) = kMax - 100, and spending leaves it there, with its amount given
    // as a positive number.
    const std::vector<ParametersUpdate> expected = {
        {140, 40, 40, OperationType::Add},
        {kMax, kMax - 140, kMax - 100, OperationType::Add},
        {0, kMax, kMax - 100, OperationType::Minus},
    };
    EXPECT_EQ(updates, expected);
}

TEST_F(CoinsInfoTest, CoinsCollectedStopAtTheLargestNumberInsteadOfWrapping) {
    auto coins = load(0);
    ASSERT_TRUE(coins->AddCoins(kMax));
    ASSERT_TRUE(coins->BuyProduct(kMax));
    // Collected is already at kMax, since spending didn't lower it, so five more would overflow.
    // The balance, back at 0, has room and takes them.
    ASSERT_TRUE(coins->AddCoins(5));
    EXPECT_EQ(coins->totalCoins(), 5);
    EXPECT_EQ(coins->coinsCollected, kMax);
}

TEST_F(CoinsInfoTest, ALevelStartClearsCollectedAndKeepsTheBalance) {
    auto coins = load(20);
    coins->AddCoins(30);
    // The asset hears this through the subscription made in Awake(). Collected drops from 30 to 0,
    // so the next 5 coins are reported as 5, not 35.
    GameDelegate::InvokeOnStart();
    EXPECT_EQ(coins->coinsCollected, 0);
    EXPECT_EQ(coins->totalCoins(), 50);
    coins->AddCoins(5);
    EXPECT_EQ(updates.back().collected, 5);
}

TEST_F(CoinsInfoTest, ADestroyedAssetLeavesTheLevelStartEvent) {
    // The event is shared by the whole program, so the test compares against the count found here
    // rather than zero.
    const std::size_t before = GameDelegate::onStart.size();
    auto coins = load(0);
    coins->Awake(); // a second load does not subscribe twice
    EXPECT_EQ(GameDelegate::onStart.size(), before + 1);
    coins.reset();
    EXPECT_EQ(GameDelegate::onStart.size(), before);
    // Raised once more with the asset destroyed: a subscription left behind would be called on a
    // dead object.
    GameDelegate::InvokeOnStart();
}

TEST_F(CoinsInfoTest, ResetDataRestoresInitCoinsDeletesTheRecordAndRaisesNothing) {
    auto coins = load(700, 25);
    coins->AddCoins(5);
    // Drops the event from AddCoins, so the later check sees only what ResetData raises.
    updates.clear();
    coins->ResetData();
    EXPECT_EQ(coins->totalCoins(), 25);
    EXPECT_EQ(coins->coinsCollected, 0);
    EXPECT_TRUE(updates.empty());
    EXPECT_FALSE(stored("engine.coin.Data").has_value());

    // The next load finds nothing and stores the balance that asset holds.
    auto next = load(60);
    // This asset's initCoins is 0 and the reset one held 25, so 60 can only be its authored
    // balance.
    EXPECT_EQ(next->totalCoins(), 60);
    EXPECT_EQ(stored("engine.coin.Data"), R"({"totalCoins":60})");
}

TEST_F(CoinsInfoTest, ADamagedStoredBalanceKeepsTheAuthoredOneWithAWarning) {
    ASSERT_TRUE(platform::PreferenceStore::shared().set("engine.coin.Data", "{totalCoins}").ok());
    // Capturing starts before the load, because the warning is raised while Awake() reads the
    // record.
    platform::LogCapture log;
    auto coins = load(75);
    EXPECT_EQ(coins->totalCoins(), 75);
    EXPECT_EQ(savertest::errorWarnings(log), 1);
}

TEST_F(CoinsInfoTest, ANegativeStoredBalanceIsWarnedOfOnceAndCountsAsZero) {
    ASSERT_TRUE(
        platform::PreferenceStore::shared().set("engine.coin.Data", R"({"totalCoins":-50})"));
    platform::LogCapture log;
    auto coins = load(100);
    // The record is readable but out of range, so it becomes 0 and doesn't fall back to the
    // authored 100, as a damaged one does.
    EXPECT_EQ(coins->totalCoins(), 0);
    // Counts lines of every level, so the load must log this warning and nothing else.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning,
                             "preference 'engine.coin.Data': field 'totalCoins' is -50"));
    // Nothing to spend, and the next save stores the safe balance.
    EXPECT_FALSE(coins->BuyProduct(1));
    coins->Save();
    EXPECT_EQ(stored("engine.coin.Data"), R"({"totalCoins":0})");
}
