// The authored data assets: each is made with its authored values and loaded
// (its load hook run) the first time a scene being built asks for it, once
// per process. GameData's hook reads the progress file and CoinsInfo's and
// StoreData's read the preference store, so the data directory must be
// settled before the first scene is built.
#pragma once

#include <memory>

class GameData;
class GameSettings;
namespace app {
class AppsSettings;
}
namespace engine::coin {
class CoinsInfo;
}
namespace data {
class PlayerSettings;
}
namespace store {
class StoreData;
}

namespace content {

std::shared_ptr<GameSettings> gameSettings();
std::shared_ptr<GameData> gameData();
std::shared_ptr<app::AppsSettings> appsSettings();
std::shared_ptr<engine::coin::CoinsInfo> coinsInfo();
// The demo store of the "Store" scene, under the default store name: its
// record is the preference "store.DataStore name".
std::shared_ptr<store::StoreData> storeData();
// The player's settings: the preference "data.PlayerSettings".
std::shared_ptr<data::PlayerSettings> playerSettings();

} // namespace content
