// One frame of the primary pointer: whether button 0 went down, is held or went up,
// and the position in screen pixels (origin bottom-left, y up).
// Sources build a frame from their presses, moves and releases in the order they
// happened, so a press and a release inside one frame both show.
#pragma once

#include "platform/core/Types.h"

namespace platform {

struct PointerState {
    // The button went down during this frame.
    bool down = false;
    // The button is down at the end of this frame (false in a frame that pressed and released).
    bool held = false;
    // The button went up during this frame.
    bool up = false;
    // The release of this frame ends a gesture the system took away (the
    // window lost the pointer, a touch was cancelled): it completes nothing.
    bool cancelled = false;
    Vec2 position{0.0f};

    // Starts a new frame: the transitions are cleared, held and position carry over.
    void beginFrame() {
        down = false;
        up = false;
        cancelled = false;
    }
    // A press while already held first releases (a release the source did not report).
    void press(Vec2 at) {
        if (held) {
            up = true;
        }
        down = true;
        held = true;
        position = at;
    }
    void release() {
        if (held) {
            up = true;
            held = false;
        }
    }
    void moveTo(Vec2 at) { position = at; }
};

} // namespace platform
