// The store screen's rules and how each row reads. A purchase saves the store
// record, then spends the coins (which saves the balance), both inside one
// transaction of the preference store, so they reach it together or not at all.
#include "demo/StoreScreen.h"

#include "engine/CoinsCounter.h"
#include "engine/coin/TotalCoinsCountText.h"

#include "engine/Form.h"
#include "engine/coin/CoinsInfo.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/StoreData.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace demo {

namespace {

using store::ProductState;

const platform::Color kRowColour{0.07f, 0.17f, 0.30f, 1.0f};
const platform::Color kChosenRowColour{0.16f, 0.36f, 0.58f, 1.0f};
const platform::Color kBuyColour{0.15f, 0.62f, 0.32f, 1.0f};
const platform::Color kUseColour{0.16f, 0.55f, 0.95f, 1.0f};
const platform::Color kInUseColour{0.95f, 0.75f, 0.20f, 1.0f};
const platform::Color kGreyColour{0.30f, 0.33f, 0.37f, 1.0f};
const platform::Color kTextColour{1.0f, 1.0f, 1.0f, 1.0f};
const platform::Color kDarkTextColour{0.08f, 0.10f, 0.14f, 1.0f};
const platform::Color kGreyTextColour{0.62f, 0.65f, 0.70f, 1.0f};

// Buy leaves the switch to share the last return with unknown values.
const char* stateText(ProductState state) {
    switch (state) {
    case ProductState::Selected:
        return "IN USE";
    case ProductState::Select:
        return "OWNED";
    case ProductState::Free:
        return "FREE";
    case ProductState::Buy:
        break;
    }
    // A state this build does not know (an edited record) reads as for sale.
    return "FOR SALE";
}

} // namespace

void StoreScreen::onBegin() {
    assert(_storeData && "StoreScreen: give it the StoreData asset (_storeData)");
    assert(_coinsInfo && "StoreScreen: give it the CoinsInfo asset (_coinsInfo)");
    _coinsInfo->onUpdate.add(
        engine::coin::CoinsInfo::Handler::bind(this, &StoreScreen::OnCoinsChanged));
    // The handler only runs on later changes, so the rows are filled once here.
    Refresh();
}

void StoreScreen::onTeardown() {
    if (_coinsInfo) {
        // Binds the same object and method as onBegin so that the right handler is removed. The
        // asset can outlive the screen, and a handler left behind would call into a destroyed
        // object.
        _coinsInfo->onUpdate.remove(
            engine::coin::CoinsInfo::Handler::bind(this, &StoreScreen::OnCoinsChanged));
    }
}

// Runs for every balance update while the screen is up, not only for purchases made here, so coins
// earned elsewhere are saved too.
void StoreScreen::OnCoinsChanged(engine::coin::ParametersUpdate) {
    _coinsInfo->Save();
    Refresh();
}

// The price in whole coins, where 0 means there is nothing to pay: an index outside the list, or a
// price that is zero or negative. A price of 2.5 costs 3 and 0.2 costs 1, so a positive price is
// never rounded down to a gift.
std::int32_t StoreScreen::costOf(std::int32_t index) const {
    const auto& products = _storeData->data().productDatas();
    if (index < 0 || static_cast<std::size_t>(index) >= products.size()) {
        return 0;
    }
    float price = products[static_cast<std::size_t>(index)].price();
    // Written as a negated comparison so that NaN, which fails every comparison, also lands here.
    if (!(price > 0.0f)) {
        return 0;
    }
    // Whole coins; a fraction of a coin is still owed.
    double whole = std::ceil(static_cast<double>(price));
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    // The cap comes before the cast because converting a double beyond the integer range is
    // undefined behaviour.
    return static_cast<std::int32_t>(whole > kMax ? kMax : whole);
}

// Decides both what a click does and how the row looks, so the two agree. Ownership is looked at
// first, then a zero cost, and the balance only for a product that must be paid for.
StoreScreen::Action StoreScreen::actionOf(std::int32_t index) const {
    const auto& products = _storeData->data().productDatas();
    if (index < 0 || static_cast<std::size_t>(index) >= products.size()) {
        return Action::Cannot;
    }
    switch (products[static_cast<std::size_t>(index)].productState()) {
    case ProductState::Selected:
        return Action::InUse;
    case ProductState::Select:
    case ProductState::Free:
        return Action::Use;
    case ProductState::Buy:
        break;
    }
    std::int32_t cost = costOf(index);
    if (cost == 0) {
        return Action::Take;
    }
    return shownBalance() >= cost ? Action::Buy : Action::Cannot;
}

// An index outside the list answers Cannot, so the branches that index products are reached only
// with a valid one.
void StoreScreen::OnProductClick(std::int32_t index) {
    auto& products = _storeData->data().productDatas();
    switch (actionOf(index)) {
    case Action::Buy: {
        // The store record and the balance change in one transaction: a run
        // killed before its commit keeps neither, never a product unpaid.
        platform::PreferenceStore::Transaction purchase(platform::PreferenceStore::shared());
        std::int32_t cost = costOf(index);
        products[static_cast<std::size_t>(index)].BuyProduct();
        // Saves the store record before the coins are spent, which is why both must sit inside the
        // transaction.
        choose(index);
        _coinsInfo->BuyProduct(cost); // raises onUpdate: the balance is saved, rows redrawn
        (void)purchase.commit();      // a failure is logged; the next start sees neither
        break;
    }
    case Action::Take:
        products[static_cast<std::size_t>(index)].BuyProduct();
        choose(index);
        break;
    case Action::Use:
        choose(index);
        break;
    case Action::InUse:
        return;
    case Action::Cannot:
        if (_sayWhyRefused) {
            // Uses the real balance, not the displayed one. With a cost of 100 and a balance of 60
            // the notice asks for 40 more. With a balance of 150 whose display has only counted to
            // 80, missing is -50 and the player is told to wait.
            const std::int32_t missing = costOf(index) - _coinsInfo->totalCoins();
            Say(missing > 0 ? "NEED " + engine::Form::NormalizeScore(static_cast<float>(missing)) +
                                  " MORE COINS"
                            : std::string("WAIT FOR THE COUNT"));
        }
        return;
    }
    // Take and Use change no coins and so raise no onUpdate; without this call their rows would
    // keep the old state.
    Refresh();
}

// The balance the player can see, used to decide what is affordable. While the counter runs, the
// lower figure counts: a balance of 150 displayed as 80 gives 80, and a balance just spent down to
// 20 but displayed as 90 gives 20. With no display or no running count it is the real balance.
std::int32_t StoreScreen::shownBalance() const {
    const std::int32_t balance = _coinsInfo->totalCoins();
    const auto* display = _display.get();
    if (display != nullptr && display->counter && display->counter->isCounting()) {
        return std::min(balance, display->counter->totalCoins());
    }
    return balance;
}

void StoreScreen::Say(const std::string& text) {
    if (auto* notice = _notice.get()) {
        notice->setText(text);
        notice->object().setActive(true);
        // Each call moves the end time forward, so a repeated refusal keeps the notice up.
        // Unscaled time keeps its duration independent of the game speed.
        _noticeUntil = world().time().unscaledTime() + kNoticeSeconds;
    }
}

void StoreScreen::onFrame() {
    // The running counter changes the shown balance without an onUpdate, so it is compared each
    // frame; the rows are redrawn only when the figure has moved.
    if (shownBalance() != _refreshedBalance) {
        Refresh();
    }
    auto* notice = _notice.get();
    if (notice != nullptr && notice->object().activeSelf() &&
        world().time().unscaledTime() >= _noticeUntil) {
        notice->object().setActive(false);
    }
}

// The index must be valid; it is not checked here. Every selected product drops to owned before
// the new one is marked, so exactly one ends up selected, even if it was the selected one already.
// The save comes last so the record holds the states and the index in agreement.
void StoreScreen::choose(std::int32_t index) {
    auto& products = _storeData->data().productDatas();
    for (auto& product : products) {
        if (product.productState() == ProductState::Selected) {
            product.setProductState(ProductState::Select);
        }
    }
    products[static_cast<std::size_t>(index)].setProductState(ProductState::Selected);
    _storeData->data().setIndexProduct(index);
    _storeData->Save();
}

void StoreScreen::ResetStore() {
    _storeData->ResetStore();
    _storeData->Save();
    Refresh();
}

void StoreScreen::Refresh() {
    // Remembered so that onFrame does not redraw again for the same figure.
    _refreshedBalance = shownBalance();
    const auto& products = _storeData->data().productDatas();
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        StoreRow& row = _rows[i];
        // Rows and products are matched by position. With five rows and three products the last
        // two rows are hidden; products beyond the last row are not displayed.
        bool shown = i < products.size();
        if (platform::Image* background = row.background.get()) {
            background->object().setActive(shown);
        }
        if (!shown) {
            continue;
        }
        const store::ProductData& product = products[i];
        const auto index = static_cast<std::int32_t>(i);
        Action action = actionOf(index);
        bool chosen = product.productState() == ProductState::Selected;
        if (platform::Image* background = row.background.get()) {
            background->setColor(chosen ? kChosenRowColour : kRowColour);
        }
        if (platform::Text* name = row.name.get()) {
            name->setText(product.productName());
        }
        if (platform::Text* state = row.state.get()) {
            state->setText(stateText(product.productState()));
            state->setColor(chosen ? kInUseColour : kGreyTextColour);
        }
        std::string label;
        // Grey is the colour Cannot keeps; the other actions replace it.
        platform::Color colour = kGreyColour;
        platform::Color labelColour = kTextColour;
        switch (action) {
        case Action::Buy:
            label = "BUY " + engine::Form::NormalizeScore(static_cast<float>(costOf(index)));
            colour = kBuyColour;
            break;
        case Action::Take:
            label = "TAKE";
            colour = kBuyColour;
            break;
        case Action::Use:
            label = "USE";
            colour = kUseColour;
            break;
        case Action::InUse:
            label = "SELECTED";
            colour = kInUseColour;
            labelColour = kDarkTextColour;
            break;
        case Action::Cannot:
            label = "BUY " + engine::Form::NormalizeScore(static_cast<float>(costOf(index)));
            labelColour = kGreyTextColour;
            break;
        }
        if (platform::Button* button = row.action.get()) {
            // A product that cannot be bought stays clickable when _sayWhyRefused is set, since
            // the click is what brings up the explanation in OnProductClick.
            button->setInteractable(action != Action::InUse &&
                                    (action != Action::Cannot || _sayWhyRefused));
        }
        if (platform::Image* background = row.actionBackground.get()) {
            background->setColor(colour);
        }
        if (platform::Text* text = row.actionLabel.get()) {
            text->setText(label);
            text->setColor(labelColour);
        }
    }
}

} // namespace demo
