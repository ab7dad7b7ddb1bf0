// The frame-time overlay of windowed runs: a canvas above every other, kept
// across scene loads, with a small dark panel in the bottom-left corner holding
// the figures, hidden until F3.
#pragma once

namespace management {
class FrameTimeOverlay;
}
namespace platform {
class World;
}

namespace content {

// Builds it in the world (call it before the first scene load or inside one).
management::FrameTimeOverlay& addFrameOverlay(platform::World& world);

} // namespace content
