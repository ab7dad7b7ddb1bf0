// The window's pointer: the left mouse button and the first finger on the screen.
// The window's event pump hands every SDL event to handleEvent(); poll() then
// latches what happened since the last frame, so a click shorter than a frame
// still shows as a press and a release. SDL's window coordinates (origin
// top-left, in window points) become screen pixels with the origin at the
// bottom-left; touch positions (0..1 of the window) likewise.
#pragma once

#include "platform/core/Types.h"
#include "platform/input/PointerSource.h"
#include "platform/input/PointerState.h"

#include <SDL.h>

#include <cstdint>

namespace platform {

class SdlPointer : public PointerSource {
public:
    SdlPointer() = default;
    // Sizes are read from the window now and at each of its size events.
    explicit SdlPointer(SDL_Window* window);

    // Window size in SDL's coordinates and the drawable size in pixels (they
    // differ on high-density displays).
    void setWindowSize(Vec2 windowSize, Vec2 pixelSize);

    void handleEvent(const SDL_Event& event);
    void poll(PointerState& state) override;

    // Screen pixels (origin bottom-left) of a point in window coordinates.
    Vec2 fromWindow(float x, float y) const;
    // Screen pixels of a touch position given as 0..1 of the window.
    Vec2 fromTouch(float x, float y) const;

private:
    void press(Vec2 at);
    void release(Vec2 at);
    void refreshSize();

    SDL_Window* window_ = nullptr;
    Vec2 windowSize_{1080.0f, 1920.0f};
    Vec2 pixelSize_{1080.0f, 1920.0f};
    // What happened since the last poll, in order.
    PointerState pending_;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;
};

} // namespace platform
