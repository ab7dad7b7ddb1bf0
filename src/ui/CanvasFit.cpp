// The tighter of the two scales, through the canvas's width-or-height match.
#include "ui/CanvasFit.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace ui {

// Scales a canvas by whichever screen dimension is tighter, checking on creation and every frame
// but acting only when the screen size differs from the last one handled.
void CanvasFit::onCreate() {
    fit();
}

void CanvasFit::onFrame() {
    fit();
}

void CanvasFit::fit() {
    const platform::Screen& screen = world().screen();
    auto* canvas = object().getComponent<platform::Canvas>();
    if (canvas == nullptr || (screen.width == _width && screen.height == _height)) {
        return;
    }
    _width = screen.width;
    _height = screen.height;
    const platform::Vec2 reference = canvas->referenceResolution();
    // For a 1080x1920 reference, a 1080x2400 screen gives 1.0 and 1.25, so width is matched.
    const bool widthTighter = static_cast<float>(screen.width) / reference.x <=
                              static_cast<float>(screen.height) / reference.y;
    canvas->setMatchShortSide(false);
    canvas->setMatchWidthOrHeight(widthTighter ? 0.0f : 1.0f);
}

} // namespace ui
