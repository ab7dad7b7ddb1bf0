// Data assets load once per process through their slots: made and hooked on
// first use, the same asset after, made and hooked again after an unload.
#include "data/AssetSlot.h"

#include "data/AssetLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Every Hooked writes here, so a test reads the order of hook calls from one list; the fixture
// empties it before each test.
std::vector<std::string> journal;

class Hooked : public data::IResetData, public data::IAwaka {
public:
    explicit Hooked(std::string name) : name_(std::move(name)) {}
    void Awake() override { journal.push_back("awake " + name_); }
    void ResetData() override { journal.push_back("reset " + name_); }

private:
    std::string name_;
};

// An asset without a load hook or a reset.
struct Plain {
    int value = 3;
};

class AssetSlotTest : public ::testing::Test {
protected:
    AssetSlotTest() { journal.clear(); }
    // Loading is shared by the whole process, so without this an asset made in one test would
    // still count as loaded in the next.
    ~AssetSlotTest() override { data::AssetLoader::unloadAll(); }
};

} // namespace

TEST_F(AssetSlotTest, TheFirstUseMakesTheAssetAndRunsItsHookOnce) {
    int made = 0;
    data::AssetSlot<Hooked> slot{[&made] {
        ++made;
        return std::make_shared<Hooked>("coins");
    }};
    EXPECT_FALSE(slot.loaded());
    EXPECT_TRUE(journal.empty());
    std::shared_ptr<Hooked> first = slot.use();
    std::shared_ptr<Hooked> second = slot.use();
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    // Two uses leave one entry, because the second use hands back the asset already made.
    EXPECT_EQ(journal, std::vector<std::string>{"awake coins"});
}

TEST_F(AssetSlotTest, AfterAnUnloadTheNextUseLoadsAFreshAsset) {
    data::AssetSlot<Hooked> slot{[] { return std::make_shared<Hooked>("store"); }};
    data::AssetSlot<Plain> plain{[] { return std::make_shared<Plain>(); }};
    // Holding the old asset keeps its memory taken, so the fresh one cannot land at the same
    // address and make the inequality below fail by chance.
    std::shared_ptr<Hooked> old = slot.use();
    plain.use()->value = 9;
    EXPECT_EQ(data::AssetLoader::loadedCount(), 2u);

    data::AssetLoader::unloadAll();
    EXPECT_FALSE(slot.loaded());
    EXPECT_EQ(data::AssetLoader::loadedCount(), 0u);
    EXPECT_NE(slot.use(), old);
    EXPECT_EQ(plain.use()->value, 3);
    // There is one awake for each asset made, and no "reset store" entry: unloading drops an asset
    // without calling ResetData.
    EXPECT_EQ(journal, (std::vector<std::string>{"awake store", "awake store"}));
}

TEST_F(AssetSlotTest, ResettingTheLoadedDataReachesOnlyLoadedAssetsThatReset) {
    data::AssetSlot<Hooked> a{[] { return std::make_shared<Hooked>("a"); }};
    data::AssetSlot<Hooked> b{[] { return std::make_shared<Hooked>("b"); }};
    data::AssetSlot<Plain> plain{[] { return std::make_shared<Plain>(); }};
    b.use();
    plain.use();
    // Drops the "awake b" entry, so what remains comes from the reset alone.
    journal.clear();
    data::AssetLoader::resetLoadedData();
    EXPECT_EQ(journal, std::vector<std::string>{"reset b"});
    EXPECT_FALSE(a.loaded());
}

TEST_F(AssetSlotTest, AHookThatUsesItsOwnSlotGetsItselfInsteadOfLoadingAgain) {
    // Awake asks the slot for its asset while the slot's first use is still running. The inner use
    // must answer the asset being hooked; loading again would run the hook again, without end.
    struct SelfUser : data::IAwaka {
        std::function<std::shared_ptr<SelfUser>()> own;
        std::shared_ptr<SelfUser> seen;
        int hooks = 0;
        void Awake() override {
            ++hooks;
            seen = own();
        }
    };
    data::AssetSlot<SelfUser>* slotPtr = nullptr;
    data::AssetSlot<SelfUser> slot{[&slotPtr] {
        auto asset = std::make_shared<SelfUser>();
        asset->own = [&slotPtr] { return slotPtr->use(); };
        return asset;
    }};
    // The factory cannot be given the slot before it exists, so it reads this pointer later; it
    // has to be set before the first use.
    slotPtr = &slot;
    auto asset = slot.use();
    EXPECT_EQ(asset->hooks, 1);
    EXPECT_EQ(asset->seen, asset);
    asset->seen.reset(); // no cycle left behind
}
