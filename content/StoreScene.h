// The "Store" scene: the coin and store layer at work. The balance counts up
// in a TotalCoinsCountText; demo buttons earn 100 and 1,000 coins and spend
// 500; the demo store's products are listed with name, state and price, and
// bought with coins or chosen; a reset button restores the store's default
// prices; the back button returns to the menu.
#pragma once

#include <string_view>

namespace platform {
class Button;
class World;
} // namespace platform

namespace content {

// Object names of the scene's buttons (tests and the bot press them).
inline constexpr std::string_view kAddHundredButton = "Add 100 Button";
inline constexpr std::string_view kAddThousandButton = "Add 1000 Button";
inline constexpr std::string_view kSpendButton = "Spend 500 Button";
inline constexpr std::string_view kResetStoreButton = "Reset Store Button";
inline constexpr std::string_view kBackButton = "Back Button";
// The product rows' buttons are "Product <index> Button".

void buildStoreScene(platform::World& world);

// The button of this object name in the current scene, or none.
platform::Button* findButton(platform::World& world, std::string_view name);

} // namespace content
