// Keeps a canvas's whole reference layout on the screen: the canvas is
// scaled by whichever of width and height is the tighter fit. For screens
// laid out as one tall column (the store) that cannot reflow into a
// landscape window; the others scale by the short sides.
#pragma once

#include "platform/core/Behaviour.h"

namespace ui {

class CanvasFit : public platform::Behaviour {
    PLATFORM_COMPONENT(CanvasFit)
public:
    // On the canvas's object: fitted now and whenever the screen changes.
    void onCreate() override;
    void onFrame() override;

private:
    void fit();
    int _width = -1;
    int _height = -1;
};

} // namespace ui
