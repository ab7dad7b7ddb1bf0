// The "Store" scene played through the scripted pointer: reached from the
// menu, coins earned with the demo buttons, a product bought, and both still
// there after a restart of the program over the same data folder.
#include "content/StoreScene.h"
#include "content/DataAssets.h"
#include "content/MainScene.h"
#include "content/MenuScene.h"
#include "content/Scenes.h"
#include "data/SaverFixture.h"
#include "engine/coin/CoinsInfo.h"
#include "engine/coin/TotalCoinsCountText.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "store/StoreData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using savertest::stored;

namespace {

// One run of the program: its own world, scenes and pointer. The data
// assets are loaded afresh and the preference store reopened, as a new
// process would.
class ProgramRun {
public:
    // The cached assets and the open store are dropped before a scene can load, so the scene's
    // data has to come from the folder. A record that a test puts in the shared store before
    // building a run must survive this close.
    ProgramRun()
        : pointer(world.system<platform::Pointer>().useSource<platform::ScriptedPointer>()) {
        content::resetMainAssets();
        platform::PreferenceStore::closeShared();
        content::registerScenes(world);
    }
    ~ProgramRun() { content::resetMainAssets(); }

    platform::SceneManager& scenes() { return world.system<platform::SceneManager>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            loop.runFrame(1.0 / 60.0);
        }
    }
    // Taps the named button through the pointer; false when it is not there.
    bool tap(std::string_view name) {
        // Queues the tap and plays one frame, so the press has taken effect when this returns and
        // a caller can read the outcome or tap again at once.
        platform::Button* button = content::findButton(world, name);
        if (button == nullptr) {
            return false;
        }
        pointer.tap(button->object().getComponent<platform::RectTransform>()->screenPosition());
        frames(1);
        return true;
    }
    // Gives the text as displayed, such as "2.50K" and not 2500, and an empty string in a scene
    // without the display.
    std::string balance() {
        auto* display = world.findFirst<engine::coin::TotalCoinsCountText>();
        return display != nullptr ? display->_textTotalCoins->text() : "";
    }
    // The first text whose object has that name. A missing object gives "", so a wrong name fails
    // as a mismatch instead of a crash.
    std::string text(const std::string& objectName) {
        for (auto* t : world.findAll<platform::Text>()) {
            if (t->object().name() == objectName) {
                return t->text();
            }
        }
        return "";
    }

    platform::World world;
    platform::FrameLoop loop{world};
    platform::ScriptedPointer& pointer;
};

class StoreSceneTest : public ::testing::Test {
protected:
    // Belongs to the test and not to a run, so it outlives each ProgramRun and a second run finds
    // what the first one saved.
    savertest::TempDataDir dir;
    platform::LogCapture quiet; // the stand-in services log every call
};

} // namespace

TEST_F(StoreSceneTest, TheMenuLeadsToTheStoreAndItsBackButtonReturns) {
    ProgramRun run;
    run.scenes().load("Menu");
    run.frames(1);
    ASSERT_TRUE(run.tap("Store Button"));
    EXPECT_EQ(run.scenes().activeSceneName(), "Store");
    run.frames(1);
    // A fresh data folder starts with 2500 coins, the base for the sums in the tests below.
    EXPECT_EQ(run.balance(), "2.50K");
    EXPECT_EQ(run.text("Product 1 Name"), "Sloop");
    ASSERT_TRUE(run.tap(content::kBackButton));
    EXPECT_EQ(run.scenes().activeSceneName(), "Menu");
    EXPECT_NE(content::findPlayButton(run.world), nullptr);
}

TEST_F(StoreSceneTest, CoinsEarnedAndAProductBoughtSurviveARestart) {
    {
        ProgramRun run;
        run.scenes().load("Store");
        run.frames(2);
        EXPECT_EQ(run.text("Product 1 Button Label"), "BUY 3.00K");
        ASSERT_TRUE(run.tap(content::kAddThousandButton));
        ASSERT_TRUE(run.tap(content::kAddHundredButton));
        // The two adds make 2500 + 1000 + 100 = 3600. The display gets a second and a half before
        // it is read as "3.60K"; the product then takes 3000 and leaves 600.
        run.frames(90);
        EXPECT_EQ(run.balance(), "3.60K");
        ASSERT_TRUE(run.tap("Product 1 Button"));
        run.frames(1);
        EXPECT_EQ(run.balance(), "600");
        EXPECT_EQ(run.text("Product 1 State"), "IN USE");
        // Spending more than there is changes nothing.
        ASSERT_TRUE(run.tap(content::kSpendButton));
        // The first press takes 500 of the 600; the 100 left cannot cover a second, so the balance
        // stays there.
        ASSERT_TRUE(run.tap(content::kSpendButton));
        EXPECT_EQ(run.balance(), "100");
    }
    // Read after the first run has been destroyed, so it shows what was really stored: the plain
    // number, not the shortened display text.
    EXPECT_EQ(stored("engine.coin.Data"), R"({"totalCoins":100})");
    const auto record = stored("store.DataStore name");
    ASSERT_TRUE(record.has_value());
    // Only the start of the record is compared: product 1 is selected, while the list that follows
    // is left open.
    EXPECT_EQ(record->rfind(R"({"_indexProduct":1,"_productDatas":[)", 0), 0u) << *record;

    ProgramRun restarted;
    restarted.scenes().load("Store");
    restarted.frames(2);
    EXPECT_EQ(restarted.balance(), "100");
    EXPECT_EQ(restarted.text("Product 1 State"), "IN USE");
    EXPECT_EQ(restarted.text("Product 1 Button Label"), "SELECTED");
    EXPECT_EQ(restarted.text("Product 0 Button Label"), "USE");

    // The reset puts the prices back and keeps the balance.
    ASSERT_TRUE(restarted.tap(content::kResetStoreButton));
    EXPECT_EQ(restarted.text("Product 1 Button Label"), "BUY 3.00K");
    EXPECT_EQ(restarted.text("Product 0 State"), "IN USE");
    EXPECT_EQ(restarted.balance(), "100");
}

TEST_F(StoreSceneTest, TheBattleNeitherAwardsNorSpendsCoinsAndItsLevelStartClearsCollected) {
    ProgramRun run;
    run.scenes().load("Store");
    run.frames(1);
    ASSERT_TRUE(run.tap(content::kAddHundredButton));
    // Held across the scene change, so the comparison below can show that the battle uses this
    // very object and not a second copy.
    std::shared_ptr<engine::coin::CoinsInfo> coins = content::coinsInfo();
    EXPECT_EQ(coins->coinsCollected, 100);

    run.scenes().load("Main");
    run.frames(600);
    EXPECT_EQ(content::coinsInfo(), coins); // loaded once for the whole run
    // 2500 to start with and the 100 added in the store. Ten seconds of battle leave the total
    // alone, while the level's start sets the collected count back to zero.
    EXPECT_EQ(coins->totalCoins(), 2600);
    EXPECT_EQ(coins->coinsCollected, 0);
    EXPECT_EQ(stored("engine.coin.Data"), R"({"totalCoins":2600})");
}

TEST_F(StoreSceneTest, AStoredListLongerThanTheScreenShowsItsFirstRows) {
    std::string products;
    // Builds 2000 records named P0 to P1999, with a comma before each but the first so that the
    // list stays valid JSON.
    for (int i = 0; i < 2000; ++i) {
        products += (i == 0 ? "" : ",") + std::string(R"({"_productState":2,"_productName":"P)") +
                    std::to_string(i) + R"(","_price":10.0})";
    }
    // Stored before the run is built, because the scene takes its products from the store when it
    // loads.
    ASSERT_TRUE(platform::PreferenceStore::shared()
                    .set("store.DataStore name",
                         R"({"_indexProduct":0,"_productDatas":[)" + products + "]}")
                    .ok());
    ProgramRun run;
    run.scenes().load("Store");
    run.frames(1);
    EXPECT_EQ(content::storeData()->data().productDatas().size(), 2000u);
    EXPECT_EQ(run.text("Product 4 Name"), "P4");
    // Rows count from 0, so "Product 4" is the fifth and last on the screen, though all 2000
    // records stay loaded.
    EXPECT_EQ(content::findButton(run.world, "Product 5 Button"), nullptr);
    ASSERT_TRUE(run.tap("Product 4 Button"));
    EXPECT_EQ(run.text("Product 4 State"), "IN USE");
    // The tapped product costs 10, and 2500 - 10 = 2490.
    EXPECT_EQ(run.balance(), "2.49K");
}
