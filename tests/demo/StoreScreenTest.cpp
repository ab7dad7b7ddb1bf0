// The store screen over a small scene of rows: buying with coins when the
// balance covers the price, greyed buttons otherwise, choosing an owned
// product, the reset, and what it saves. Also the demo coin controls.
#include "demo/StoreScreen.h"

#include "BrowserSkip.h"
#include "data/SaverFixture.h"
#include "demo/DemoScript.h"
#include "engine/coin/CoinsInfo.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/StoreData.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

using demo::StoreScreen;
using savertest::stored;
using store::ProductData;
using store::ProductState;
using Action = StoreScreen::Action;

namespace {

// Sets up four products, 5000 coins and five rows, then follows clicks through the balance, the
// product list, the row widgets and the stored preference text. Clicks call OnProductClick
// directly, so the buttons are looked at for what they show and not pressed. One test repeats a
// purchase in child processes to examine storage after an abrupt end. The coin and shop objects
// are shared by the screen and the fixture, which lets a test change the balance from outside.
class StoreScreenTest : public ::testing::Test {
protected:
    StoreScreenTest() {
        // The balance goes in before Awake, which on an empty directory stores it, so a second
        // CoinsInfo can load 5000.
        coins->_data.totalCoins = 5000;
        coins->Awake();
        shop->_data = store::Data({ProductData("Dinghy", 0.0f, ProductState::Selected),
                                   ProductData("Sloop", 3000.0f), ProductData("Schooner", 6000.0f),
                                   ProductData("Gift", 0.0f)});
        shop->Awake();
        auto& object = world.create("Store Screen");
        screen = &object.addComponent<StoreScreen>();
        screen->_storeData = shop;
        screen->_coinsInfo = coins;
        // One row more than there are products.
        for (int i = 0; i < 5; ++i) {
            auto& row = world.create("Row " + std::to_string(i), object.transform());
            auto& action = world.create("Action", row.transform());
            screen->_rows.push_back(
                {&row.addComponent<platform::Image>(),
                 &world.create("Name", row.transform()).addComponent<platform::Text>(),
                 &world.create("State", row.transform()).addComponent<platform::Text>(),
                 &action.addComponent<platform::Button>(), &action.addComponent<platform::Image>(),
                 &world.create("Label", action.transform()).addComponent<platform::Text>()});
        }
        loop.runFrame(1.0 / 60.0);
    }

    // Returns a reference into the live list, so it shows the state after a click; i must be 0 to
    // 3, one of the authored products.
    ProductData& product(int i) { return shop->data().productDatas()[static_cast<std::size_t>(i)]; }
    const demo::StoreRow& row(int i) const { return screen->_rows[static_cast<std::size_t>(i)]; }

    // Declared first, so the temporary directory is in force before the constructor calls Awake
    // and is removed after the other members are gone.
    savertest::TempDataDir dir;
    platform::World world;
    platform::FrameLoop loop{world};
    std::shared_ptr<engine::coin::CoinsInfo> coins = std::make_shared<engine::coin::CoinsInfo>();
    std::shared_ptr<store::StoreData> shop = std::make_shared<store::StoreData>();
    StoreScreen* screen = nullptr;
};

} // namespace

TEST_F(StoreScreenTest, RowsShowNameStateAndWhatTheButtonOffers) {
    struct Case {
        int index;
        const char* name;
        const char* state;
        const char* label;
        bool interactable;
    };
    // The cases cover the four offers at a balance of 5000: already in use, 3000 affordable, 6000
    // not, and price 0, which is taken without paying.
    const Case cases[] = {
        {0, "Dinghy", "IN USE", "SELECTED", false},
        {1, "Sloop", "FOR SALE", "BUY 3.00K", true},
        {2, "Schooner", "FOR SALE", "BUY 6.00K", false}, // 5000 does not cover it: greyed
        {3, "Gift", "FOR SALE", "TAKE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row(c.index).name->text(), c.name);
        EXPECT_EQ(row(c.index).state->text(), c.state);
        EXPECT_EQ(row(c.index).actionLabel->text(), c.label);
        EXPECT_EQ(row(c.index).action->interactable(), c.interactable);
    }
    // Row 1 can be bought and row 2 cannot, so their backgrounds must differ. Row 4 has no product
    // and is switched off.
    EXPECT_NE(row(1).actionBackground->color(), row(2).actionBackground->color());
    EXPECT_TRUE(row(3).background->object().activeSelf());
    EXPECT_FALSE(row(4).background->object().activeSelf());
}

TEST_F(StoreScreenTest, BuyingPaysTheCoinsChoosesTheProductAndSavesBoth) {
    // 5000 - 3000 leaves 2000. The bought product's price drops to 0, and Selected moves from
    // Dinghy to Sloop, so Dinghy becomes Select and its button says USE.
    screen->OnProductClick(1);
    EXPECT_EQ(coins->totalCoins(), 2000);
    EXPECT_EQ(product(1), ProductData("Sloop", 0.0f, ProductState::Selected));
    EXPECT_EQ(product(0).productState(), ProductState::Select);
    EXPECT_EQ(shop->data().indexProduct(), 1);
    EXPECT_EQ(stored("engine.coin.Data"), R"({"totalCoins":2000})");
    const auto record = stored("store.DataStore name");
    ASSERT_TRUE(record.has_value());
    EXPECT_NE(record->find(R"("_indexProduct":1)"), std::string::npos);
    EXPECT_NE(record->find(R"({"_productState":0,"_productName":"Sloop","_price":0.0})"),
              std::string::npos);
    EXPECT_EQ(row(1).actionLabel->text(), "SELECTED");
    EXPECT_EQ(row(0).actionLabel->text(), "USE");
}

// The purchase in a child process that is killed (it ends itself at once)
// right after its k-th write to the preference store, for every k: what the
// next start reads holds the product and the payment both or neither.
TEST_F(StoreScreenTest, APurchaseKilledBetweenItsWritesLeavesNothingUnpaid) {
    SKIP_IN_BROWSER("no fork");
    bool completed = false;
    for (int k = 1; !completed && k < 10; ++k) {
        SCOPED_TRACE("killed after write " + std::to_string(k));
        // The child opens the store itself; the parent's connection is not shared.
        platform::PreferenceStore::closeShared();
        // Empties the stdio buffers before the fork, or the child would inherit a copy of pending
        // output.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child works on its own copy of memory: coins and shop in the parent stay at 5000 and
        // unsold, so each round starts the same purchase. Exit code 0 means it stopped at write k,
        // 3 that there were fewer than k writes, which ends the loop.
        if (child == 0) {
            int writes = 0;
            platform::PreferenceStore::setAfterWriteHook([&writes, k](std::string_view) {
                if (++writes == k) {
                    ::_exit(0);
                }
            });
            screen->OnProductClick(1);
            ::_exit(3); // the whole purchase ran before the k-th write
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        completed = WEXITSTATUS(status) == 3;

        // The next start.
        auto coinsAfter = std::make_shared<engine::coin::CoinsInfo>();
        coinsAfter->Awake();
        auto shopAfter = std::make_shared<store::StoreData>();
        // Authored with one product on purpose: finding four below proves that the list came from
        // storage and not from here.
        shopAfter->_data = store::Data({ProductData("Dinghy", 0.0f, ProductState::Selected)});
        shopAfter->Awake();
        const auto& products = shopAfter->data().productDatas();
        ASSERT_EQ(products.size(), 4u);
        const bool owned = products[1].productState() != ProductState::Buy;
        const bool paid = coinsAfter->totalCoins() == 2000;
        EXPECT_EQ(owned, paid) << "owned " << owned << ", coins " << coinsAfter->totalCoins();
        EXPECT_TRUE(paid || coinsAfter->totalCoins() == 5000) << coinsAfter->totalCoins();
        EXPECT_EQ(shopAfter->data().indexProduct(), owned ? 1 : 0);
        if (completed) {
            EXPECT_TRUE(owned && paid);
        }
    }
    // Fails if nine rounds were not enough to reach a purchase that ran to its end, in which case
    // later writes went unexamined.
    EXPECT_TRUE(completed);
}

TEST_F(StoreScreenTest, AProductTheBalanceDoesNotCoverCannotBeBoughtUntilItDoes) {
    int events = 0;
    // Counts balance events, so a refused purchase is shown to leave the balance untouched and
    // also to announce nothing.
    coins->onUpdate.add([&events](engine::coin::ParametersUpdate) { ++events; });
    EXPECT_EQ(screen->actionOf(2), Action::Cannot);
    screen->OnProductClick(2);
    EXPECT_EQ(coins->totalCoins(), 5000);
    EXPECT_EQ(product(2).productState(), ProductState::Buy);
    EXPECT_EQ(events, 0);

    // Earning elsewhere (the demo buttons) lights the button and saves the balance.
    coins->AddCoins(1000);
    // 6000 coins against a price of 6000: an exact match is enough. Paying leaves 0, so Sloop at
    // 3000 is greyed afterwards.
    EXPECT_TRUE(row(2).action->interactable());
    EXPECT_EQ(stored("engine.coin.Data"), R"({"totalCoins":6000})");
    screen->OnProductClick(2);
    EXPECT_EQ(coins->totalCoins(), 0);
    EXPECT_EQ(product(2).productState(), ProductState::Selected);
    EXPECT_FALSE(row(1).action->interactable());
}

TEST_F(StoreScreenTest, ChoosingAnOwnedOrFreeProductCostsNothing) {
    screen->OnProductClick(3); // priced 0: taken without coins
    EXPECT_EQ(coins->totalCoins(), 5000);
    EXPECT_EQ(product(3).productState(), ProductState::Selected);
    screen->OnProductClick(0);
    EXPECT_EQ(product(0).productState(), ProductState::Selected);
    EXPECT_EQ(product(3).productState(), ProductState::Select);
    EXPECT_EQ(shop->data().indexProduct(), 0);
    EXPECT_EQ(coins->totalCoins(), 5000);
    screen->OnProductClick(0); // already in use: nothing
    screen->OnProductClick(7); // no such product: nothing
    EXPECT_EQ(shop->data().indexProduct(), 0);
}

TEST_F(StoreScreenTest, ResetRestoresDefaultPricesAndSavesThem) {
    screen->OnProductClick(1);
    screen->ResetStore();
    EXPECT_EQ(product(1), ProductData("Sloop", 3000.0f, ProductState::Buy));
    // Gift was authored at 0 but is reset to 9000, so the defaults are not the authored prices.
    // Sloop returns to 3000, which the remaining 2000 cannot cover, hence its disabled button.
    EXPECT_EQ(product(3).price(), 9000.0f);
    EXPECT_EQ(product(0).productState(), ProductState::Selected);
    EXPECT_EQ(coins->totalCoins(), 2000); // coins are not given back
    EXPECT_NE(stored("store.DataStore name")->find(R"("_productName":"Gift","_price":9000.0)"),
              std::string::npos);
    EXPECT_EQ(row(1).actionLabel->text(), "BUY 3.00K");
    EXPECT_FALSE(row(1).action->interactable());
}

TEST_F(StoreScreenTest, TheDemoControlsEarnAndSpendThroughTheBalance) {
    auto& script = world.create("Demo").addComponent<demo::DemoScript>();
    script._coinsInfo = coins;
    script.AddMoney(100);
    // A negative amount is ignored, otherwise the balance would be back at 5000 instead of 5100.
    script.AddMoney(-100);
    EXPECT_EQ(coins->totalCoins(), 5100);
    script.MinusCoins(500);
    // More than the balance is refused as a whole, not cut down to 0: 5100 - 500 = 4600 stays.
    script.MinusCoins(999999);
    EXPECT_EQ(coins->totalCoins(), 4600);
}
