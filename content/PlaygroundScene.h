// The "Playground" scene: every behaviour of the input framework and the
// behaviour toolkit placed the way an author would, on the water:
//   - a canvas pad (canvas drag inputs) whose joystick steers one boat, and a
//     screen joystick (screen drags on the water) steering another;
//   - crates taken with the pointer, carried and collected at the dock;
//   - a cross-input marker following the pointer on the water plane;
//   - timed actions spawning buoys that remove themselves, and a wreck removed
//     a while after the start;
//   - a pier sliding into place that then sends a tug to its mooring, a
//     turning lighthouse lamp, a gull following the first boat, and a barrel
//     pushed when a boat runs over the mine (a collision detector's event list);
//   - the frame-rate overlay, debug markers along a route, a flag with a drawn
//     texture, and a button back to the menu.
#pragma once

#include "platform/core/Types.h"

namespace platform {
class Button;
class World;
} // namespace platform

namespace content {

void buildPlaygroundScene(platform::World& world);

// The playground's button back to the menu in the current scene, or none.
platform::Button* findPlaygroundBackButton(platform::World& world);

// Where a crate and the dock sit, for scripted drags.
inline constexpr platform::Vec3 kPlaygroundDock{5.0f, 0.0f, 7.0f};
inline constexpr platform::Vec3 kPlaygroundCrates[] = {
    {-5.0f, 0.5f, 4.0f}, {-2.5f, 0.5f, 6.5f}, {-5.5f, 0.5f, 8.0f}};

// The layers of the things the hands take and of the dock that collects them.
inline constexpr int kCrateLayer = 8;
inline constexpr int kDockLayer = 9;

} // namespace content
