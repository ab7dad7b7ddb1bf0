// The balance's rules. The stored record is the preference entry
// "engine.coin.Data" (the empty identifier).
#include "engine/coin/CoinsInfo.h"

#include "data/ObjectSaver.h"
#include "game/GameDelegate.h"
#include "platform/core/Log.h"

#include <limits>

namespace engine::coin {

namespace {
constexpr auto kKind = data::ObjectSaver::SaveType::Preferences;
constexpr const char* kId = "";
} // namespace

CoinsInfo::~CoinsInfo() {
    if (subscribed_) {
        GameDelegate::onStart.remove(platform::Callback<>::bind(this, &CoinsInfo::OnStartLevel));
    }
}

void CoinsInfo::Awake() {
    data::ObjectSaver::InitObject(_data, kKind, kId);
    // Spending never goes below 0: an edited or damaged record may.
    if (_data.totalCoins < 0) {
        platform::Log::warning("preference '{}': field 'totalCoins' is {}, which no purchase "
                               "leaves; the balance counts as 0",
                               Data::kRecordTypeName, _data.totalCoins);
        _data.totalCoins = 0;
    }
    // A second load of the same asset must not subscribe twice: the
    // destructor takes one subscription back.
    if (!subscribed_) {
        GameDelegate::onStart.add(platform::Callback<>::bind(this, &CoinsInfo::OnStartLevel));
        subscribed_ = true;
    }
}

void CoinsInfo::OnStartLevel() {
    coinsCollected = 0;
}

bool CoinsInfo::AddCoins(std::int32_t amount) {
    if (amount <= 0) {
        return false;
    }
    if (_data.totalCoins > std::numeric_limits<std::int32_t>::max() - amount) {
        return false;
    }
    _data.totalCoins += amount;
    // Only a display figure: it stops at the largest number instead of wrapping.
    coinsCollected = coinsCollected > std::numeric_limits<std::int32_t>::max() - amount
                         ? std::numeric_limits<std::int32_t>::max()
                         : coinsCollected + amount;
    _onUpdate.raise(ParametersUpdate{_data.totalCoins, amount, coinsCollected, OperationType::Add});
    return true;
}

bool CoinsInfo::BuyProduct(std::int32_t amount) {
    if (amount <= 0 || _data.totalCoins < amount) {
        return false;
    }
    _data.totalCoins -= amount;
    _onUpdate.raise(
        ParametersUpdate{_data.totalCoins, amount, coinsCollected, OperationType::Minus});
    return true;
}

void CoinsInfo::Save() {
    data::ObjectSaver::SaveObject(_data, kKind, kId);
}

void CoinsInfo::ResetData() {
    _data.totalCoins = initCoins;
    coinsCollected = 0;
    data::ObjectSaver::DeleteObject<Data>(kKind, kId);
}

} // namespace engine::coin
