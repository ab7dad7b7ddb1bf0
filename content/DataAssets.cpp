// The data assets' authored values, one slot each.
#include "content/DataAssets.h"

#include "app/AppsSettings.h"
#include "content/MainScene.h"
#include "data/AssetSlot.h"
#include "data/PlayerSettings.h"
#include "engine/coin/CoinsInfo.h"
#include "game/GameData.h"
#include "game/GameSettings.h"
#include "store/StoreData.h"

namespace content {

namespace {

// A function-local static is made at the first call, so the order in which other files set up
// their statics does not matter, and the one slot then lasts for the rest of the process. The
// slots below follow the same pattern.
data::AssetSlot<GameSettings>& settingsSlot() {
    static data::AssetSlot<GameSettings> slot{[] {
        auto settings = std::make_shared<GameSettings>("Main");
        settings->startRandomLevel = kStartRandomLevel;
        return settings;
    }};
    return slot;
}

// The maker calls gameSettings(), so asking for the game data first brings the settings into being
// and hands it the same settings object the scenes get. The settings' maker must not ask for the
// game data in turn, or the two would go round in a circle.
data::AssetSlot<GameData>& dataSlot() {
    static data::AssetSlot<GameData> slot{
        [] { return std::make_shared<GameData>(gameSettings()); }};
    return slot;
}

data::AssetSlot<app::AppsSettings>& appsSlot() {
    static data::AssetSlot<app::AppsSettings> slot{[] {
        // The keys stay the asset's placeholders: the stand-in SDKs take any,
        // and the phone build authors the real ones in this asset.
        auto apps = std::make_shared<app::AppsSettings>();
        apps->appLabels = "Tidelines";
        return apps;
    }};
    return slot;
}

data::AssetSlot<engine::coin::CoinsInfo>& coinsSlot() {
    static data::AssetSlot<engine::coin::CoinsInfo> slot{[] {
        auto coins = std::make_shared<engine::coin::CoinsInfo>();
        // A first run starts with enough for the first hull.
        coins->_data.totalCoins = 2500;
        // The starting sum stands in both fields, so a change to it has to be made twice.
        coins->initCoins = 2500;
        return coins;
    }};
    return slot;
}

data::AssetSlot<store::StoreData>& storeSlot() {
    static data::AssetSlot<store::StoreData> slot{[] {
        using store::ProductData;
        using store::ProductState;
        auto shop = std::make_shared<store::StoreData>();
        // Repeats the price of the first product that costs anything. The list starts with a free,
        // already selected one and rises by 3000 a step: index 3 costs 3 x 3000 = 9000.
        shop->_firstProductCost = 3000.0f;
        shop->_data = store::Data({
            ProductData("Dinghy", 0.0f, ProductState::Selected),
            ProductData("Sloop", 3000.0f),
            ProductData("Schooner", 6000.0f),
            ProductData("Brigantine", 9000.0f),
            ProductData("Frigate", 12000.0f),
        });
        return shop;
    }};
    return slot;
}

// No values are authored here: the object keeps its class's own defaults.
data::AssetSlot<data::PlayerSettings>& playerSettingsSlot() {
    static data::AssetSlot<data::PlayerSettings> slot{
        [] { return std::make_shared<data::PlayerSettings>(); }};
    return slot;
}

} // namespace

std::shared_ptr<GameSettings> gameSettings() {
    return settingsSlot().use();
}

std::shared_ptr<GameData> gameData() {
    return dataSlot().use();
}

std::shared_ptr<app::AppsSettings> appsSettings() {
    return appsSlot().use();
}

std::shared_ptr<engine::coin::CoinsInfo> coinsInfo() {
    return coinsSlot().use();
}

std::shared_ptr<store::StoreData> storeData() {
    return storeSlot().use();
}

std::shared_ptr<data::PlayerSettings> playerSettings() {
    return playerSettingsSlot().use();
}

} // namespace content
