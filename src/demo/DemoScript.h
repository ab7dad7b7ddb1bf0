// Demo controls for the coin balance: operations to bind to buttons that earn
// and spend coins, so the balance and its displays can be tried by hand.
#pragma once

#include "platform/core/Behaviour.h"

#include <cstdint>
#include <memory>

namespace engine::coin {
class CoinsInfo;
}

namespace demo {

class DemoScript : public platform::Behaviour {
    PLATFORM_COMPONENT(DemoScript)
public:
    DemoScript() = default;
    DemoScript(const DemoScript&) = default;

    // --- authored ---
    std::shared_ptr<engine::coin::CoinsInfo> _coinsInfo;

    // Earns amount coins (a refused amount changes nothing).
    void AddMoney(std::int32_t amount);
    // Spends amount coins (refused when the balance is short).
    void MinusCoins(std::int32_t amount);
};

} // namespace demo
