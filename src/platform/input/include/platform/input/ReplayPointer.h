// A pointer source that plays recorded frames back: each poll latches the
// frame set last, exactly as it was recorded (presses, releases and the
// position), so a replay goes through the same pointer path as the recording.
#pragma once

#include "platform/input/PointerSource.h"

namespace platform {

class ReplayPointer : public PointerSource {
public:
    // The frame the next poll latches.
    void setNext(const PointerState& frame) { next_ = frame; }

    void poll(PointerState& state) override;

private:
    PointerState next_;
};

} // namespace platform
