// Drawing: the system the frame loop calls once per frame in its drawing stage.
// Headless runs draw nothing; the drawing components (Camera, MeshRenderer,
// TrailRenderer, ParticleEffect, Animator, WritableTexture) keep their state
// all the same, so the game runs identically with or without a window.
#pragma once

#include "platform/core/System.h"

namespace platform {

class Renderer : public System {
public:
    explicit Renderer(World& world) : System(world) {}

    // Draws the frame (nothing while headless).
    void draw();
    // Frames the loop asked to draw.
    long long framesDrawn() const { return framesDrawn_; }

private:
    long long framesDrawn_ = 0;
};

} // namespace platform
