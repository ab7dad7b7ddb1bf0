// The store asset: first load and later loads by store name, the chosen
// index's saving setter, the reset's price and state table, and products.
#include "store/StoreData.h"

#include "data/SaverFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using savertest::stored;
using store::ProductData;
using store::ProductState;
using store::StoreData;

namespace {

// Tests that share a store name also share one record key, and several expect to find nothing
// stored yet. googletest builds a new fixture object for each test, so the members here start
// fresh every time.
class StoreDataTest : public ::testing::Test {
protected:
    // A store with these products and name, loaded as a run would load it.
    static std::unique_ptr<StoreData> load(std::vector<ProductData> products,
                                           std::string name = "Store name") {
        // Name and products must be in place before Awake: it looks the record up by store name,
        // and on a first load it writes these products as the record.
        auto shop = std::make_unique<StoreData>();
        shop->_storeName = std::move(name);
        shop->_data = store::Data(std::move(products));
        shop->Awake();
        return shop;
    }
    // Dinghy is the Selected one at index 0, which agrees with a new store's index of 0. The two
    // built without a state are stored as state 2.
    static std::vector<ProductData> three() {
        return {ProductData("Dinghy", 0.0f, ProductState::Selected), ProductData("Sloop", 3000.0f),
                ProductData("Schooner", 6000.0f)};
    }

    savertest::TempDataDir dir;
};

} // namespace

TEST_F(StoreDataTest, AFirstLoadStoresTheAuthoredRecordUnderTypeNameAndStoreName) {
    auto shop = load(three());
    EXPECT_EQ(shop->data().storeName(), "Store name");
    // The key is "store.Data" with the store name joined on directly, no separator. No setter has
    // run yet, so the record comes from the load itself.
    EXPECT_EQ(stored("store.DataStore name"),
              R"({"_indexProduct":0,"_productDatas":[)"
              R"({"_productState":0,"_productName":"Dinghy","_price":0.0},)"
              R"({"_productState":2,"_productName":"Sloop","_price":3000.0},)"
              R"({"_productState":2,"_productName":"Schooner","_price":6000.0}]})");
}

TEST_F(StoreDataTest, ALaterLoadTakesTheStoredIndexAndProductsWithTheirStoredLength) {
    auto first = load(three());
    first->data().productDatas()[1].BuyProduct();
    first->data().productDatas().push_back(ProductData("Frigate", 12000.0f));
    // The index setter writes the whole record, so it comes last: it carries the bought Sloop and
    // the added Frigate into storage along with the index.
    first->data().setIndexProduct(1);
    first.reset();

    auto later = load({ProductData("Other", 5.0f)});
    EXPECT_EQ(later->data().indexProduct(), 1);
    EXPECT_EQ(later->data().storeName(), "Store name");
    ASSERT_EQ(later->data().productDatas().size(), 4u);
    // Index 1 names the Sloop, yet it comes back as Select: loading does not promote the product
    // the index points at.
    EXPECT_EQ(later->data().productDatas()[1], ProductData("Sloop", 0.0f, ProductState::Select));
    EXPECT_EQ(later->data().productDatas()[3].productName(), "Frigate");
}

TEST_F(StoreDataTest, StoresOfDifferentNamesKeepSeparateRecordsAndOneNameSharesOne) {
    auto north = load(three(), "North");
    auto south = load(three(), "South");
    north->data().setIndexProduct(2);
    EXPECT_EQ(south->data().indexProduct(), 0);
    EXPECT_TRUE(stored("store.DataNorth").has_value());
    EXPECT_TRUE(stored("store.DataSouth").has_value());

    // Loaded with no products of its own while the first North is still alive, so index 2 and the
    // three products can come only from the shared record.
    auto northAgain = load({}, "North");
    EXPECT_EQ(northAgain->data().indexProduct(), 2);
    EXPECT_EQ(northAgain->data().productDatas().size(), 3u);
}

TEST_F(StoreDataTest, WritingTheSameIndexTwiceSavesOnce) {
    auto shop = load(three());
    shop->data().setIndexProduct(2);
    const auto afterFirst = stored("store.DataStore name");
    ASSERT_TRUE(afterFirst.has_value());
    EXPECT_NE(afterFirst->find(R"("_indexProduct":2)"), std::string::npos);
    // Changed behind the store's back: a second save would overwrite it.
    ASSERT_TRUE(platform::PreferenceStore::shared().set("store.DataStore name", "marker").ok());
    shop->data().setIndexProduct(2);
    EXPECT_EQ(stored("store.DataStore name"), "marker");
    // An index without a product is taken as it is.
    shop->data().setIndexProduct(9);
    EXPECT_EQ(shop->data().indexProduct(), 9);
}

TEST_F(StoreDataTest, ResetGivesThePriceStepTableAndStates) {
    // A row is one reset: the price step, the states before it, and the prices and states expected
    // after it.
    struct Case {
        float step;
        std::vector<ProductState> before;
        std::vector<float> prices;
        std::vector<ProductState> after;
    };
    using S = ProductState;
    // Price is index times step with the fraction dropped: step 1.5 gives 0, 1 (from 1.5) and 3.
    // It is not summed from rounded prices, which would give 2 for the last. Product 0 becomes
    // Selected whatever it was, and a later product with a price above zero becomes Buy, even one
    // that was Free or Selected.
    const Case cases[] = {
        {3000.0f,
         {S::Select, S::Selected, S::Select, S::Free},
         {0, 3000, 6000, 9000},
         {S::Selected, S::Buy, S::Buy, S::Buy}},
        {1.5f, {S::Buy, S::Select, S::Selected}, {0, 1, 3}, {S::Selected, S::Buy, S::Buy}},
        // Negative prices: Selected becomes Select, the others keep their state.
        {-10.0f,
         {S::Select, S::Selected, S::Free, S::Buy},
         {0, -10, -20, -30},
         {S::Selected, S::Select, S::Free, S::Buy}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        StoreData shop;
        shop._firstProductCost = c.step;
        for (S state : c.before) {
            // 777 appears in no expected list, so a price the reset failed to rewrite shows up.
            shop._data.productDatas().push_back(ProductData("p", 777.0f, state));
        }
        shop.ResetStore();
        const auto& products = shop.data().productDatas();
        // Must stop the test on a mismatch, as the loop below indexes the expected lists by
        // product.
        ASSERT_EQ(products.size(), c.prices.size());
        for (std::size_t i = 0; i < products.size(); ++i) {
            EXPECT_EQ(products[i].price(), c.prices[i]) << "product " << i;
            EXPECT_EQ(products[i].productState(), c.after[i]) << "product " << i;
        }
        EXPECT_EQ(shop.data().indexProduct(), 0);
    }
}

TEST_F(StoreDataTest, ResetSavesTheIndexAtOnceAndTheRestOnlyWithTheNextSave) {
    auto shop = load(three());
    shop->data().productDatas()[2].BuyProduct();
    // Moves the index off 0 first. Resetting from index 0 would write the same value again, and
    // the setter then saves nothing.
    shop->data().setIndexProduct(2);
    // The index goes from 2 to 0 before the prices and states are rewritten, and that change
    // triggers the save. The record therefore still holds the bought Schooner, state 1 at price 0.
    shop->ResetStore();
    // Stored: index 0 with the products as they were before the reset.
    EXPECT_EQ(stored("store.DataStore name"),
              R"({"_indexProduct":0,"_productDatas":[)"
              R"({"_productState":0,"_productName":"Dinghy","_price":0.0},)"
              R"({"_productState":2,"_productName":"Sloop","_price":3000.0},)"
              R"({"_productState":1,"_productName":"Schooner","_price":0.0}]})");
    shop->Save();
    // The step was left at its default here, so 6000 for product 2 means a default of 3000.
    EXPECT_NE(stored("store.DataStore name")->find(R"("_productName":"Schooner","_price":6000.0)"),
              std::string::npos);
}

TEST_F(StoreDataTest, ResettingAStoreWithoutProductsOnlyResetsTheIndex) {
    StoreData shop;
    shop._data.InitData("Empty");
    // A nonzero index with no products behind it, so the return to 0 can be seen.
    shop._data.setIndexProduct(4);
    shop.ResetStore();
    EXPECT_EQ(shop.data().indexProduct(), 0);
    EXPECT_TRUE(shop.data().productDatas().empty());
}

TEST(ProductDataTest, BuyingMakesItOwnedAndFreeAndChangePriceTakesWholeCoins) {
    ProductData product("Schooner", 6000.0f);
    product.BuyProduct();
    EXPECT_EQ(product.price(), 0.0f);
    EXPECT_EQ(product.productState(), ProductState::Select);
    // Negative amounts are taken as they are, with no clamp at zero.
    product.ChangePrice(-25);
    EXPECT_EQ(product.price(), -25.0f);
}

TEST_F(StoreDataTest, StatesNoRuleMakesAreWarnedOfOnceEachAndReadSafely) {
    // The record must be there before the load. It holds an unknown state 7 on product 1, and two
    // Selected products, 0 and 2, with the index on 2.
    ASSERT_TRUE(platform::PreferenceStore::shared().set(
        "store.DataStore name", R"({"_indexProduct":2,"_productDatas":[)"
                                R"({"_productState":0,"_productName":"Dinghy","_price":0},)"
                                R"({"_productState":7,"_productName":"Sloop","_price":3000},)"
                                R"({"_productState":0,"_productName":"Schooner","_price":0},)"
                                R"({"_productState":3,"_productName":"Gift","_price":0}]})"));
    // Starts before the load, so that the load's warnings are captured.
    platform::LogCapture log;
    auto shop = load(three());
    const auto& p = shop->data().productDatas();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[1].productState(), ProductState::Buy);
    // The chosen index names a selected product: that one stays chosen.
    EXPECT_EQ(p[2].productState(), ProductState::Selected);
    // The product that loses the selection falls back to Select, so it stays owned.
    EXPECT_EQ(p[0].productState(), ProductState::Select);
    EXPECT_EQ(p[3].productState(), ProductState::Free);
    // One warning for state 7 and one for the second Selected. State 3 is a known state, Free, and
    // adds none.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning,
                             "preference 'store.DataStore name': field "
                             "'_productDatas[1]._productState' is 7, no product state"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning,
                             "field '_productDatas[0]._productState' is Selected as well as that "
                             "of product 2"));

    // A chosen index on an unselected product: the first selected one stays.
    ASSERT_TRUE(platform::PreferenceStore::shared().set(
        "store.DataStore name", R"({"_indexProduct":1,"_productDatas":[)"
                                R"({"_productState":1,"_productName":"Dinghy","_price":0},)"
                                R"({"_productState":2,"_productName":"Sloop","_price":3000},)"
                                R"({"_productState":0,"_productName":"Schooner","_price":0},)"
                                R"({"_productState":0,"_productName":"Gift","_price":0}]})"));
    log.clear();
    shop = load(three());
    // Index 1 names a product in state 2, so it cannot settle the tie between 2 and 3. The lower
    // one wins and product 3 becomes Select.
    EXPECT_EQ(shop->data().productDatas()[2].productState(), ProductState::Selected);
    EXPECT_EQ(shop->data().productDatas()[3].productState(), ProductState::Select);
    EXPECT_EQ(log.lines().size(), 1u);
    // A record the rules made loads without a word.
    log.clear();
    // The states saved are now 1, 2, 1, 1: nothing is Selected, and that alone draws no warning.
    shop->data().productDatas()[2].setProductState(ProductState::Select);
    shop->Save();
    shop = load(three());
    EXPECT_TRUE(log.lines().empty());
}
