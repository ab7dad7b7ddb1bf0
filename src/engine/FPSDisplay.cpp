// Smoothing the frame time and laying out its label.
#include "engine/FPSDisplay.h"

#include "platform/core/World.h"
#include "platform/render/DebugDraw.h"

#include <fmt/format.h>

// Smooths the unscaled frame time every frame and draws it as text in the overlay pass, with
// deltaTime as the state the two share.
void FPSDisplay::onFrame() {
    // From 0, a steady 0.016 s frame gives 0.0016, then 0.00304, so the first readings show too
    // high a rate.
    deltaTime += (world().time().unscaledDelta() - deltaTime) * 0.1f;
}

std::string FPSDisplay::text() const {
    return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
}

void FPSDisplay::onOverlayGui() {
    const platform::Screen& screen = world().screen();
    // Integer division rounds down: a height of 1080 gives 21.
    const int h = (screen.height * 2) / 100;
    platform::DebugDraw::Label label;
    label.x = 0.0f;
    label.y = 0.0f;
    label.width = static_cast<float>(screen.width);
    label.height = static_cast<float>(h);
    label.fontSize = h;
    label.color = platform::Color(0.0f, 0.0f, 0.5f, 1.0f);
    label.anchor = platform::DebugDraw::Anchor::UpperLeft;
    label.text = text();
    world().system<platform::DebugDraw>().label(std::move(label));
}
