// The store screen: shows one store's products in rows (name, state, price)
// and lets the player buy them with coins and choose the one in use. A
// product is bought only when the balance covers its price (its button is
// greyed otherwise), judged by the balance the display shows while it counts
// up, so BUY never lights before the figure reaches the price; buying also
// chooses it. A refused purchase or spend can say why for a moment. The screen saves what changes:
// the store after every purchase or choice, the balance after every change it
// hears of (the demo buttons' too), so both survive a restart.
#pragma once

#include "demo/StoreRow.h"
#include "engine/coin/ParametersUpdate.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::coin {
class CoinsInfo;
class TotalCoinsCountText;
} // namespace engine::coin
namespace platform {
class Text;
}
namespace store {
class StoreData;
}

namespace demo {

class StoreScreen : public platform::Behaviour {
    PLATFORM_COMPONENT(StoreScreen)
public:
    // What a row's action button does and says.
    enum class Action { Buy, Take, Use, InUse, Cannot };

    StoreScreen() = default;
    StoreScreen(const StoreScreen&) = default;

    // --- authored ---
    std::shared_ptr<store::StoreData> _storeData;
    std::shared_ptr<engine::coin::CoinsInfo> _coinsInfo;
    // One row per product, in product order; rows beyond the products are hidden.
    std::vector<StoreRow> _rows;
    // The counting balance display, if any: affordability follows its figure.
    platform::Ref<engine::coin::TotalCoinsCountText> _display;
    // The line that says why something was refused, for kNoticeSeconds.
    platform::Ref<platform::Text> _notice;
    // A greyed BUY still takes the press, to say what is missing.
    bool _sayWhyRefused = false;

    static constexpr double kNoticeSeconds = 2.0;

    // The assets are loaded: the rows show the products and the screen follows
    // the balance.
    void onBegin() override;
    void onTeardown() override;

    // The row's button: buys the product (when affordable) and chooses it, or
    // chooses a product already owned. Nothing happens for an index without a
    // product or a product that cannot be paid.
    void OnProductClick(std::int32_t index);
    // Back to the store's default prices and states, saved.
    void ResetStore();
    // Rewrites every row from the store and the balance.
    void Refresh();
    // Shows text on the notice line for a moment.
    void Say(const std::string& text);
    // The balance as the player sees it: the display's figure while it counts.
    std::int32_t shownBalance() const;

    // Rows follow the counting figure; the notice's moment ends.
    void onFrame() override;

    // What the button of product index offers now.
    Action actionOf(std::int32_t index) const;
    // The coins product index costs (its price as a whole number, 0 or more).
    std::int32_t costOf(std::int32_t index) const;

private:
    std::int32_t _refreshedBalance = -1;
    double _noticeUntil = -1.0;
    void OnCoinsChanged(engine::coin::ParametersUpdate data);
    void choose(std::int32_t index);
};

} // namespace demo
