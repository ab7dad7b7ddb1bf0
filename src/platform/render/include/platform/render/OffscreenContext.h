// An OpenGL ES 3.0 context without a window: an EGL context on Mesa's
// surfaceless platform (a pbuffer on the default display when that is missing)
// with a colour + depth framebuffer of the asked size, bound and current.
// Headless --screenshot runs, the drawing tests and the render benchmark draw
// into it through its back end; it needs no display and no X server.
#pragma once

#include "platform/render/RenderBackend.h"

#include <memory>
#include <string>

namespace platform {

class OffscreenContext {
public:
    OffscreenContext();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes the context and framebuffer and makes them current on this thread.
    // False, with an error log line naming the reason, when EGL or GLES 3.0 is missing.
    bool create(int width, int height);
    // Releases the framebuffer and the context (safe when never created).
    void destroy();

    bool valid() const;
    int width() const;
    int height() const;
    // Why create() failed (empty when it did not).
    const std::string& error() const;

    // A GLES 3.0 back end drawing into this context (null when it is not valid).
    std::unique_ptr<RenderBackend> backend() const;

private:
    struct Egl;
    std::unique_ptr<Egl> egl_;
};

} // namespace platform
