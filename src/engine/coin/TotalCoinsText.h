// Shows the coin balance in a label: abbreviated at the start ("1.50K"), then
// the exact balance after every change ("1600").
#pragma once

#include "engine/coin/ParametersUpdate.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <memory>

namespace platform {
class Text;
}

namespace engine::coin {

class CoinsInfo;

class TotalCoinsText : public platform::Behaviour {
    PLATFORM_COMPONENT(TotalCoinsText)
public:
    TotalCoinsText() = default;
    TotalCoinsText(const TotalCoinsText&) = default;

    // --- authored ---
    platform::Ref<platform::Text> _textTotalCoins;
    std::shared_ptr<CoinsInfo> _coinsInfo;

    // The asset is loaded: the label shows the abbreviated balance and this
    // display subscribes to its changes.
    void onBegin() override;
    // Leaves the asset's event.
    void onTeardown() override;
    // The label shows the new balance in full.
    virtual void OnUpdateCoins(ParametersUpdate data);
};

} // namespace engine::coin
