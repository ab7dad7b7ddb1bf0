// What draws a frame packet. Two are real: OpenGL ES 3.0 (gles(): the window,
// the offscreen context, the browser's WebGL 2) and the RecordingBackend of
// the tests (keeps the last packet, draws nothing). All GL and EGL calls live
// in the GL back end's folder; nothing else calls GL.
#pragma once

#include <memory>

namespace platform {

struct FramePacket;
struct Pixels;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Makes what drawing needs; false, with an error log line naming the reason, when it cannot.
    virtual bool start() = 0;
    // Releases it (safe when never started).
    virtual void stop() = 0;
    virtual void draw(const FramePacket& packet) = 0;
    // The last drawn frame; false when there is none or it cannot be read.
    virtual bool readPixels(Pixels& out) = 0;
    // Waits until the drawing is done (the benchmark's timing point).
    virtual void finish() = 0;

    // The OpenGL ES 3.0 back end for the GL context current on this thread.
    static std::unique_ptr<RenderBackend> gles();
};

} // namespace platform
