// The OpenGL ES 3.0 back end of the Renderer: owns the GL programs, meshes and
// buffers, and draws one frame of the main camera's view and the canvases into
// the framebuffer that is bound, at the size of the world's Screen.
// Made and used only while a GLES 3.0 context is current on this thread.
#pragma once

#include "platform/render/Renderer.h"

#include <string>

namespace platform {

class World;

class GlBackend {
public:
    explicit GlBackend(World& world);
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    // Checks the context and builds the GL resources; false (logged) when GLES 3.0 is not there.
    bool start();
    // Releases every GL resource (the context must still be current).
    void stop();

    Renderer::Stats drawFrame(Renderer& renderer);
    // Reads the bound framebuffer back and writes a PNG (false and logged on failure).
    bool writePng(const std::string& path);

private:
    World& world_;
    bool started_ = false;
    int width_ = 0;
    int height_ = 0;
};

} // namespace platform
