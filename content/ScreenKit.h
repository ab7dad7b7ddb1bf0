// Pieces every screen around the battle shares: the animated sea seen through
// the game camera, a labelled button, and BACK in the top-left corner with
// the back key (Esc) bound to the same action.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Types.h"

#include <functional>
#include <string>

namespace platform {
class Button;
class Text;
class Transform;
class World;
} // namespace platform

namespace content {

// The name of every screen's BACK button.
inline constexpr const char* kScreenBackButton = "Back Button";

// The game camera over the moving water, no ships: the backdrop of the menu,
// the level map and the settings.
void addSeaView(platform::World& world);

// A rounded button with a bold white word, its object named name.
platform::Button& textButton(platform::Transform& parent, const std::string& name,
                             const std::string& text, platform::Color colour, platform::Vec2 anchor,
                             platform::Vec2 position, platform::Vec2 size, float fontSize,
                             platform::Callback<> onClick);

// BACK at the top-left corner of root, and a BackKey doing the same.
platform::Button& addBackButton(platform::World& world, platform::Transform& root,
                                std::function<void()> back);

// A scene change by name (the caller's objects are torn down inside the call).
std::function<void()> openScene(platform::World& world, std::string scene);

} // namespace content
