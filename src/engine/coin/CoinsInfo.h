// The player's coin balance (an authored data asset): loaded from the
// preference store when a scene first uses it, earned and spent through
// AddCoins and BuyProduct, announced to the displays on every change. The
// battle neither awards nor spends coins; the demo controls and the store
// screen do. Changes reach storage only through Save.
#pragma once

#include "data/IAwaka.h"
#include "data/IResetData.h"
#include "engine/coin/Data.h"
#include "engine/coin/ParametersUpdate.h"
#include "platform/core/Event.h"
#include "platform/core/EventSubscription.h"

#include <cstdint>

namespace engine::coin {

class CoinsInfo : public data::IResetData, public data::IAwaka {
public:
    using Handler = platform::Callback<ParametersUpdate>;

    CoinsInfo() = default;
    // Leaves the game's onStart event.
    ~CoinsInfo() override;
    // Subscriptions name this asset: a copy would not be the one subscribed.
    CoinsInfo(const CoinsInfo&) = delete;
    CoinsInfo& operator=(const CoinsInfo&) = delete;

    // Load hook: the stored balance replaces the authored one (a first run
    // stores the authored one), and each level start clears coinsCollected.
    void Awake() override;

    std::int32_t totalCoins() const { return _data.totalCoins; }

    // Earns amount coins: false, with nothing changed and nothing raised, for
    // an amount of 0 or less or one that would take the balance past the
    // largest 32-bit number. Not saved.
    bool AddCoins(std::int32_t amount);
    // Spends amount coins: false for an amount of 0 or less or more than the
    // balance. coinsCollected stays. Not saved.
    bool BuyProduct(std::int32_t amount);
    // Stores the balance under "engine.coin.Data".
    void Save();
    // The balance back to initCoins, coinsCollected to 0, the stored record
    // deleted (the next load stores the balance then held). Raises nothing.
    void ResetData() override;

    // --- fields ---
    platform::Event<ParametersUpdate> _onUpdate;
    // Raised after every change, in the order of subscription.
    platform::EventSubscription<ParametersUpdate> onUpdate{&_onUpdate};
    // Authored, then loaded: the authored value is what a first run stores.
    Data _data;
    // Coins earned since the current level started (never saved).
    std::int32_t coinsCollected = 0;
    // Authored: the balance ResetData restores.
    std::int32_t initCoins = 0;

private:
    void OnStartLevel();

    bool subscribed_ = false;
};

} // namespace engine::coin
