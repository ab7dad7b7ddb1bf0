// The key press, read from the frame's keyboard presses.
#include "menu/BackKey.h"

#include "platform/core/World.h"
#include "platform/input/Keyboard.h"

namespace menu {

void BackKey::onFrame() {
    const auto& keys = world().system<platform::Keyboard>();
    if (keys.pressed(platform::Key::Escape) || keys.pressed(platform::Key::Back)) {
        // A handler may load another scene, which tears this object down.
        _onBack.raise();
    }
}

} // namespace menu
