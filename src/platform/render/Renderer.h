// Drawing: headless draws nothing; the window draws the scene and the UI.
#pragma once

#include "platform/core/System.h"

namespace platform {

class Renderer : public System {
public:
    explicit Renderer(World& world) : System(world) {}

    // Draws the frame (nothing while headless).
    void draw();
};

} // namespace platform
