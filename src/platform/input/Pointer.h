// The pointer: primary button state and position for this frame.
#pragma once

#include "platform/core/System.h"
#include "platform/core/Types.h"

namespace platform {

class Pointer : public System {
public:
    explicit Pointer(World& world) : System(world) {}

    // Reads the input source once per frame, before anything reads the pointer.
    void poll();

    bool down() const { return down_; }
    bool held() const { return held_; }
    bool up() const { return up_; }
    Vec2 position() const { return position_; }

private:
    bool down_ = false;
    bool held_ = false;
    bool up_ = false;
    Vec2 position_{0.0f};
};

} // namespace platform
