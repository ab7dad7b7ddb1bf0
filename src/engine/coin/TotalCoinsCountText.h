// Shows the coin balance and, when coins are earned, counts the label up to
// the new balance over about _timeCounting seconds in steps of _smouth
// seconds; a spending shows the new balance at once.
#pragma once

#include "engine/CoinsCounter.h"
#include "engine/coin/TotalCoinsText.h"

#include <memory>

namespace engine::coin {

class TotalCoinsCountText : public TotalCoinsText {
    PLATFORM_COMPONENT(TotalCoinsCountText)
public:
    TotalCoinsCountText() = default;
    // The counter belongs to the running display; a copy makes its own at onBegin.
    TotalCoinsCountText(const TotalCoinsCountText& other)
        : TotalCoinsText(other), _timeCounting(other._timeCounting), _smouth(other._smouth) {}

    // --- authored ---
    // Seconds a count takes (authored from 0.1 to 10).
    float _timeCounting = 1.0f;
    // Seconds between two updates of the label (authored from 0.03 to 0.4).
    float _smouth = 0.1f;

    // Made at onBegin from the label and the balance then.
    std::unique_ptr<engine::CoinsCounter> counter;

    // The counter is made, then the label shows the abbreviated balance and
    // the display subscribes.
    void onBegin() override;
    // Earnings count up, spendings jump; only the counter writes the label.
    void OnUpdateCoins(ParametersUpdate data) override;
};

} // namespace engine::coin
