// The window's pointer: the left mouse button and the first finger on the screen.
// The window's event pump hands every window event to handleEvent(); poll() then
// turns what happened since the last frame into this frame. A frame carries
// at most one press or release, with the moves before it: a click shorter than
// a frame shows its press in one frame and its release in the next, so every
// reader sees the press held for a frame and a tap never leaves a gesture half
// done. The window's coordinates (origin top-left, in window points) become
// drawable pixels with the origin at the bottom-left; touch positions (0..1 of
// the window) likewise. While the first finger is down other fingers are ignored.
#pragma once

#include "platform/core/Types.h"
#include "platform/input/PointerSource.h"
#include "platform/input/PointerState.h"
#include "platform/input/WindowEvent.h"

#include <cstdint>
#include <vector>

namespace platform {

class SdlPointer : public PointerSource {
public:
    SdlPointer();
    // The window's size now; its size events change it later.
    SdlPointer(Vec2 windowSize, Vec2 pixelSize);

    // Window size in the window's points and the drawable size in pixels (they
    // differ on high-density displays).
    void setWindowSize(Vec2 windowSize, Vec2 pixelSize);
    Vec2 pixelSize() const { return pixelSize_; }

    void handleEvent(const WindowEvent& event);
    // Ends a gesture the system took away (focus lost, app sent to the
    // background, touch cancelled): a release below the screen, outside every
    // object and every UI element, marked as cancelled. Does nothing when no
    // button is down.
    void cancel();
    void poll(PointerState& state) override;

    // Screen pixels (origin bottom-left) of a point in window coordinates.
    Vec2 fromWindow(float x, float y) const;
    // Screen pixels of a touch position given as 0..1 of the window.
    Vec2 fromTouch(float x, float y) const;
    // Where a cancelled gesture is released: one screen height below the screen.
    Vec2 outside() const;

private:
    enum class Kind { Press, Move, Release, Cancel };
    struct Step {
        Kind kind;
        Vec2 at;
    };

    void press(Vec2 at);
    void release(Vec2 at);
    void move(Vec2 at);

    Vec2 windowSize_{1080.0f, 1920.0f};
    Vec2 pixelSize_{1080.0f, 1920.0f};
    // What happened since the last poll, in order; a poll takes the moves up
    // to and including the first press or release.
    std::vector<Step> steps_;
    // The button as the queued steps leave it.
    bool queuedHeld_ = false;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;
};

} // namespace platform
