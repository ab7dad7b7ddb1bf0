// Smoothing the frame time and laying out its label.
#include "engine/FPSDisplay.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/DebugDraw.h"

#include <fmt/format.h>

void FPSDisplay::onFrame() {
    // Starting from 0, the average needs some frames to settle: with steady 16.7 ms frames the
    // first gives 1.67 ms, the second about 3.17 ms.
    deltaTime += (world().time().unscaledDelta() - deltaTime) * 0.1f;
}

std::string FPSDisplay::text() const {
    return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
}

void FPSDisplay::onOverlayGui() {
    const platform::Screen& screen = world().screen();
    // Multiplying before the integer division keeps the precision: 1080 gives 2160 / 100 = 21
    // pixels.
    const int h = (screen.height * 2) / 100;
    platform::DebugDraw::Label label;
    const auto shortSide = static_cast<float>(std::min(screen.width, screen.height));
    // Both offsets scale by the same side, so equal parts give equal margins in portrait and
    // landscape.
    label.x = offset.x * shortSide;
    label.y = offset.y * shortSide;
    label.width = static_cast<float>(screen.width) - label.x;
    label.height = static_cast<float>(h);
    label.fontSize = static_cast<int>(static_cast<float>(h) * fontScale);
    label.color = color;
    label.anchor = platform::DebugDraw::Anchor::UpperLeft;
    label.text = text();
    world().system<platform::DebugDraw>().label(std::move(label));
}
