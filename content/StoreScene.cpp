// The store scene's layout and wiring, as an editor would author it: one
// column on the 1080 x 1920 reference canvas, the balance at the top, the
// demo buttons, one row per product, then reset and back.
#include "content/StoreScene.h"

#include "content/DataAssets.h"
#include "demo/DemoScript.h"
#include "demo/StoreScreen.h"
#include "engine/coin/CoinsInfo.h"
#include "engine/coin/TotalCoinsCountText.h"
#include "menu/BackKey.h"
#include "platform/core/Callback.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RoundedImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/UiBuilder.h"
#include "store/StoreData.h"
#include "ui/CanvasFit.h"

#include <cstdint>
#include <string>

namespace content {

namespace {

using platform::Color;
using platform::RectTransform;
using platform::UiBuilder;
using platform::Vec2;

const Vec2 kCentre{0.5f, 0.5f};
constexpr float kRowHeight = 170.0f;
constexpr float kRowGap = 30.0f;
// Positions count from the canvas centre with y upwards. Row centres step down by 170 + 30 = 200,
// so five rows sit at 250, 50, -150, -350 and -550. Taken as centred boxes, the first row's top is
// at 335, just under the notice (345 to 405), and the fifth ends at -635, above the reset button's
// top at -730. Change one of these constants and both gaps need checking again.
constexpr float kFirstRowY = 250.0f;
// Rows that fit between the demo buttons and the bottom buttons. A longer
// product list (a stored record may hold any length) shows its first rows.
constexpr std::size_t kMaxRows = 5;

// The swatch beside each product: the hull's paint, one per row in order.
const Color kSwatches[] = {
    Color(0.85f, 0.85f, 0.80f, 1.0f), Color(0.30f, 0.75f, 0.85f, 1.0f),
    Color(0.55f, 0.80f, 0.35f, 1.0f), Color(0.85f, 0.45f, 0.30f, 1.0f),
    Color(0.65f, 0.45f, 0.85f, 1.0f),
};

platform::Text& label(RectTransform& rect, const std::string& text, float size,
                      platform::TextAlignment alignment = platform::TextAlignment::MiddleCenter,
                      bool bold = true) {
    auto& t = rect.object().addComponent<platform::Text>(text);
    t.setFontSize(size);
    t.setBold(bold);
    t.setAlignment(alignment);
    t.setColor(Color(1.0f));
    // The text lies over its button's background, so it has to let the pointer through or it would
    // take the hit meant for the button.
    t.setRaycastTarget(false);
    return t;
}

// Non-owning pointers to components that belong to the scene's objects; they hold only while those
// objects live.
struct MadeButton {
    platform::Button* button;
    platform::RoundedImage* background;
    platform::Text* label;
};

// The name given here becomes the object's name, which findButton matches exactly. The background
// is left as a raycast target, unlike the decorative images, so that the button's whole area takes
// the press.
MadeButton button(platform::Transform& parent, std::string_view name, const std::string& text,
                  Vec2 anchor, Vec2 position, Vec2 size, Color colour, float fontSize) {
    auto& rect = UiBuilder::placed(parent, std::string(name), anchor, position, size);
    auto& background = rect.object().addComponent<platform::RoundedImage>(colour, 28.0f);
    auto& b = rect.object().addComponent<platform::Button>();
    auto& l =
        label(UiBuilder::stretched(rect.transform(), std::string(name) + " Label"), text, fontSize);
    return {&b, &background, &l};
}

// The sign of amount picks the action: above zero earns, otherwise its absolute value is spent.
// With -500 and a balance of 400, 400 < 500 takes the refused branch, which still calls
// MinusCoins(500) and then shows the notice.
void addDemoButton(platform::Transform& root, demo::DemoScript& script, demo::StoreScreen& screen,
                   std::string_view name, const char* text, float x, std::int32_t amount,
                   Color colour) {
    MadeButton made = button(root, name, text, kCentre, {x, 470.0f}, {300.0f, 130.0f}, colour, 60);
    // Both handles are tested at click time, so a script that is gone turns the click into
    // nothing, and a missing screen costs only the message.
    made.button->onClick.add([script = platform::Ref<demo::DemoScript>(&script),
                              screen = platform::Ref<demo::StoreScreen>(&screen), amount] {
        if (demo::DemoScript* s = script.get()) {
            if (amount > 0) {
                s->AddMoney(amount);
            } else if (s->_coinsInfo->totalCoins() < -amount) {
                // Refused: the balance does not cover it; say so.
                s->MinusCoins(-amount);
                if (demo::StoreScreen* shown = screen.get()) {
                    shown->Say("NOT ENOUGH COINS TO SPEND " + std::to_string(-amount));
                }
            } else {
                // A balance equal to the price lands here: 500 < 500 is false, so exactly 500
                // coins are enough.
                s->MinusCoins(-amount);
            }
        }
    });
}

// Builds the row with blank texts and a white button; the returned pointers let the store screen
// fill them in per product.
demo::StoreRow addRow(platform::Transform& root, demo::StoreScreen& screen, std::size_t index) {
    const float y = kFirstRowY - static_cast<float>(index) * (kRowHeight + kRowGap);
    const std::string prefix = "Product " + std::to_string(index);
    auto& rect = UiBuilder::placed(root, prefix + " Row", kCentre, {0.0f, y}, {960.0f, kRowHeight});
    auto& background = rect.object().addComponent<platform::RoundedImage>(Color(1.0f), 24.0f);
    background.setRaycastTarget(false);
    auto& row = rect.transform();

    constexpr std::size_t kSwatchCount = sizeof(kSwatches) / sizeof(kSwatches[0]);
    // Anchored to the row's left edge: 110 wide around 95 covers 40 to 150. The texts then run
    // from 200 to 560, and the button, anchored to the right edge, from 570 to 940 of the row's
    // 960. A corner radius of 55, half the size, makes the swatch a circle.
    auto& swatch =
        UiBuilder::placed(row, prefix + " Swatch", {0.0f, 0.5f}, {95.0f, 0.0f}, {110.0f, 110.0f});
    // The modulo keeps the index within the table if the row limit ever grows past the number of
    // colours; a sixth row would reuse the first.
    swatch.object()
        .addComponent<platform::RoundedImage>(kSwatches[index % kSwatchCount], 55.0f)
        .setRaycastTarget(false);

    auto& name = label(
        UiBuilder::placed(row, prefix + " Name", {0.0f, 0.5f}, {380.0f, 28.0f}, {360.0f, 70.0f}),
        "", 58.0f, platform::TextAlignment::MiddleLeft);
    auto& state = label(
        UiBuilder::placed(row, prefix + " State", {0.0f, 0.5f}, {380.0f, -42.0f}, {360.0f, 50.0f}),
        "", 36.0f, platform::TextAlignment::MiddleLeft, false);

    MadeButton action = button(row, prefix + " Button", "", {1.0f, 0.5f}, {-205.0f, 0.0f},
                               {370.0f, 120.0f}, Color(1.0f), 46.0f);
    // The click passes the row's position as the product's index, so rows must be added in product
    // order with none skipped.
    const auto productIndex = static_cast<std::int32_t>(index);
    action.button->onClick.add([s = platform::Ref<demo::StoreScreen>(&screen), productIndex] {
        if (demo::StoreScreen* target = s.get()) {
            target->OnProductClick(productIndex);
        }
    });
    // Filled by position, so this order must follow the fields of StoreRow.
    return {&background, &name, &state, action.button, action.background, action.label};
}

} // namespace

void buildStoreScene(platform::World& world) {
    std::shared_ptr<engine::coin::CoinsInfo> coins = coinsInfo();
    std::shared_ptr<store::StoreData> shop = storeData();

    UiBuilder::eventSystem(world);
    auto& canvas = UiBuilder::canvas(world, "Store Canvas");
    // One tall column: on a landscape screen it is fitted whole.
    canvas.object().addComponent<ui::CanvasFit>();
    auto& root = canvas.transform();
    auto& background = UiBuilder::stretched(root, "Background");
    background.object().addComponent<platform::Image>(Color(0.02f, 0.08f, 0.16f, 1.0f));
    background.object().getComponent<platform::Image>()->setRaycastTarget(false);
    label(UiBuilder::placed(root, "Title", kCentre, {0.0f, 820.0f}, {500.0f, 140.0f}), "STORE",
          100.0f);

    // The balance: a coin and the counting label.
    auto& coin = UiBuilder::placed(root, "Coin Icon", kCentre, {-170.0f, 650.0f}, {100.0f, 100.0f});
    coin.object()
        .addComponent<platform::RoundedImage>(Color(0.98f, 0.78f, 0.18f, 1.0f), 50.0f)
        .setRaycastTarget(false);
    // Left-aligned, so the number grows to the right and its start stays put beside the coin.
    auto& balance =
        label(UiBuilder::placed(root, "Balance", kCentre, {160.0f, 650.0f}, {500.0f, 120.0f}), "",
              88.0f, platform::TextAlignment::MiddleLeft);
    auto& display = balance.object().addComponent<engine::coin::TotalCoinsCountText>();
    display._textTotalCoins = &balance;
    display._coinsInfo = coins;

    // The counting label, the demo script and the store screen share one CoinsInfo, so they all
    // work on the same balance. Script and screen must exist before the buttons below, whose
    // callbacks refer to them.
    auto& demoScript = canvas.object().addComponent<demo::DemoScript>();
    demoScript._coinsInfo = coins;
    auto& screen = canvas.object().addComponent<demo::StoreScreen>();
    screen._storeData = shop;
    screen._coinsInfo = coins;
    screen._display = &display;
    screen._sayWhyRefused = true;
    // Under the demo buttons: why a purchase or a spend was refused.
    auto& notice =
        label(UiBuilder::placed(root, "Store Notice", kCentre, {0.0f, 375.0f}, {960.0f, 60.0f}), "",
              40.0f);
    // Replaces the white that label() sets.
    notice.setColor(Color(1.0f, 0.78f, 0.35f, 1.0f));
    notice.object().setActive(false);
    screen._notice = &notice;
    const Color earn(0.15f, 0.62f, 0.32f, 1.0f);
    // Three buttons 300 wide at -330, 0 and 330 leave gaps of 30 and span 960, the width of a
    // product row.
    addDemoButton(root, demoScript, screen, kAddHundredButton, "+100", -330.0f, 100, earn);
    addDemoButton(root, demoScript, screen, kAddThousandButton, "+1000", 0.0f, 1000, earn);
    addDemoButton(root, demoScript, screen, kSpendButton, "-500", 330.0f, -500,
                  Color(0.80f, 0.30f, 0.25f, 1.0f));

    // Stops at the shorter of the product list and the row limit: eight products give five rows,
    // an empty list none. Entry i of _rows stands for product i.
    for (std::size_t i = 0; i < shop->data().productDatas().size() && i < kMaxRows; ++i) {
        screen._rows.push_back(addRow(root, screen, i));
    }

    MadeButton reset = button(root, kResetStoreButton, "RESET STORE", kCentre, {0.0f, -800.0f},
                              {440.0f, 140.0f}, Color(0.45f, 0.35f, 0.60f, 1.0f), 52.0f);
    reset.button->onClick.add(platform::Callback<>::bind(&screen, &demo::StoreScreen::ResetStore));
    // BACK in the top-left corner, where nothing else is; Esc does the same.
    MadeButton back = button(root, kBackButton, "BACK", {0.0f, 1.0f}, {150.0f, -110.0f},
                             {240.0f, 110.0f}, Color(0.20f, 0.30f, 0.42f, 1.0f), 48.0f);
    // Copied into both the button and the key handler, holding the world by reference, so the
    // world must outlive the scene. Keep the load as the last statement: the closure can be
    // destroyed along with its button during it.
    auto toMenu = [&world] {
        // The store (this button included) is torn down inside this call.
        world.system<platform::SceneManager>().load("Menu");
    };
    back.button->onClick.add(toMenu);
    world.create("Back Key").addComponent<menu::BackKey>()._onBack.add(toMenu);
}

// Compares whole object names and returns the first match, so a repeated name hides the later
// buttons. The result is null when nothing matches and is not owned by the caller; it must not be
// kept across a scene change.
platform::Button* findButton(platform::World& world, std::string_view name) {
    for (auto* b : world.findAll<platform::Button>()) {
        if (b->object().name() == name) {
            return b;
        }
    }
    return nullptr;
}

} // namespace content
