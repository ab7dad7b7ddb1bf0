// Where the pointer's frames come from: the window (SdlPointer) or a script
// (ScriptedPointer, for tests and the bot). The Pointer owns one source.
#pragma once

#include "platform/input/PointerState.h"

namespace platform {

class PointerSource {
public:
    virtual ~PointerSource() = default;

    // Turns everything that happened since the last poll into this frame.
    // The state holds the previous frame; the source calls beginFrame() and
    // then applies its presses, moves and releases in order.
    virtual void poll(PointerState& state) = 0;
};

} // namespace platform
