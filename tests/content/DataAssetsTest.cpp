// The authored data assets load once per process, when first asked for, and
// again only after an unload (a new run in the same process).
#include "content/DataAssets.h"

#include "content/MainScene.h"
#include "data/SaverFixture.h"
#include "engine/coin/CoinsInfo.h"
#include "game/Data.h"
#include "game/GameData.h"
#include "game/SaveSystem.h"
#include "store/StoreData.h"

#include <gtest/gtest.h>

namespace {

// Checks when the shared assets touch the stored data. The tests ask for an asset, look at the
// stored record behind it, and ask again before and after a reset. Assets outlive a single test,
// so the fixture resets them at both ends, while its temporary data directory exists.
class DataAssetsTest : public ::testing::Test {
protected:
    DataAssetsTest() { content::resetMainAssets(); }
    ~DataAssetsTest() override { content::resetMainAssets(); }

    savertest::TempDataDir dir;
};

} // namespace

TEST_F(DataAssetsTest, GameDataReadsTheProgressFileOnceUntilUnloaded) {
    std::shared_ptr<GameData> first = content::gameData();
    EXPECT_EQ(first->idLevel(), 0);
    EXPECT_EQ(first->gameSettings(), content::gameSettings());

    Data progress;
    progress.idLevel = 3;
    progress.playerLevel = 4;
    ASSERT_TRUE(SaveSystem::SavePlayer(progress));
    // The same object comes back with index 0 although the file now says 3: a loaded asset does
    // not notice later saves.
    EXPECT_EQ(content::gameData(), first);
    EXPECT_EQ(content::gameData()->idLevel(), 0);

    content::resetMainAssets();
    std::shared_ptr<GameData> next = content::gameData();
    // first still holds the old object, so the new one cannot have reused its address.
    EXPECT_NE(next, first);
    EXPECT_EQ(next->idLevel(), 3);
    EXPECT_EQ(next->playerLevel(), 4);
}

TEST_F(DataAssetsTest, TheCoinAndStoreAssetsStoreTheirAuthoredRecordsOnTheFirstRun) {
    EXPECT_FALSE(savertest::stored("engine.coin.Data").has_value());
    // Asking for the asset is what writes the record, which was absent one line earlier.
    EXPECT_EQ(content::coinsInfo()->totalCoins(), 2500);
    EXPECT_EQ(savertest::stored("engine.coin.Data"), R"({"totalCoins":2500})");
    EXPECT_EQ(content::storeData()->data().productDatas().size(), 5u);
    EXPECT_TRUE(savertest::stored("store.DataStore name").has_value());
}
