// Key presses latched once per frame.
#include "platform/input/Keyboard.h"

namespace platform {

void Keyboard::press(Key key) {
    queued_ |= bit(key);
}

void Keyboard::handleEvent(const WindowEvent& event) {
    if (event.kind == WindowEvent::Kind::KeyPressed) {
        press(event.key);
    }
}

void Keyboard::poll() {
    pressed_ = queued_;
    queued_ = 0;
}

} // namespace platform
