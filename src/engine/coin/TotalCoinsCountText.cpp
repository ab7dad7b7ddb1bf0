// The counting display: every change goes to its CoinsCounter.
#include "engine/coin/TotalCoinsCountText.h"

#include "engine/coin/CoinsInfo.h"
#include "platform/ui/Text.h"

#include <cassert>

namespace engine::coin {

void TotalCoinsCountText::onBegin() {
    assert(_coinsInfo && "TotalCoinsCountText: give it the CoinsInfo asset (_coinsInfo)");
    // The counter has to exist before the base call below subscribes this display, because
    // OnUpdateCoins drops changes while there is none.
    counter = std::make_unique<engine::CoinsCounter>(
        _textTotalCoins.get(), _coinsInfo->totalCoins(), _timeCounting, _smouth);
    TotalCoinsText::onBegin();
}

void TotalCoinsCountText::OnUpdateCoins(ParametersUpdate data) {
    if (!counter) {
        return;
    }
    switch (data.operation) {
    case OperationType::Add:
        counter->UpdateCount(data.total, data.amount);
        break;
    case OperationType::Minus:
        // The amount arrives positive, so the sign is put on here: spending 50 down to 200 becomes
        // UpdateCount(200, -50).
        counter->UpdateCount(data.total, -data.amount);
        break;
    }
}

} // namespace engine::coin
