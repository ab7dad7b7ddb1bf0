// Key presses, per frame: the window queues each press as it arrives and the
// frame loop polls once per frame (with the pointer), so every reader in a
// frame sees the same presses and none is seen twice. Headless runs have no
// keyboard; tests press keys directly.
#pragma once

#include "platform/core/System.h"
#include "platform/input/Key.h"
#include "platform/input/WindowEvent.h"

#include <cstdint>

namespace platform {

class Keyboard : public System {
public:
    explicit Keyboard(World& world) : System(world) {}

    // Queues a press for the next frame (key repeats are not presses).
    void press(Key key);
    // The window's key presses.
    void handleEvent(const WindowEvent& event);
    // Makes the queued presses this frame's.
    void poll();
    // The key went down in this frame.
    bool pressed(Key key) const { return (pressed_ & bit(key)) != 0; }

private:
    static std::uint32_t bit(Key key) { return 1u << static_cast<unsigned>(key); }

    std::uint32_t queued_ = 0;
    std::uint32_t pressed_ = 0;
};

} // namespace platform
