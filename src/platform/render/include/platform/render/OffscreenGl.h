// An OpenGL ES 3.0 context without a window: an EGL context on Mesa's
// surfaceless platform (a pbuffer on the default display when that is missing)
// with a colour + depth framebuffer of the asked size, bound and current.
// Headless --screenshot runs, the drawing tests and the render benchmark draw
// into it; it needs no display and no X server (llvmpipe does the work).
#pragma once

#include <string>

namespace platform {

class OffscreenGl {
public:
    OffscreenGl() = default;
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // Makes the context and framebuffer and makes them current on this thread.
    // False, with an error log line naming the reason, when EGL or GLES 3.0 is missing.
    bool create(int width, int height);
    // Releases the framebuffer and the context (safe when never created).
    void destroy();

    bool valid() const { return context_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Why create() failed (empty when it did not).
    const std::string& error() const { return error_; }

    // Binds the framebuffer again (after someone bound another).
    void bind() const;
    // The GL name of the framebuffer.
    unsigned framebuffer() const { return framebuffer_; }

private:
    bool fail(std::string reason);

    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string error_;
};

} // namespace platform
