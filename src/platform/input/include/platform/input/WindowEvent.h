// One event of the window, decoded once from the system's event by the window
// (platform/app) and read by the pointer source, the keyboard and the app's
// activity, so that none of them sees the window system's own types.
#pragma once

#include "platform/core/Types.h"
#include "platform/input/Key.h"

#include <cstdint>

namespace platform {

struct WindowEvent {
    enum class Kind {
        // The left mouse button and its moves; position in window points, origin top-left.
        MousePress,
        MouseRelease,
        MouseMove,
        // A finger on the screen; position as 0..1 of the window, origin top-left.
        FingerPress,
        FingerMove,
        FingerRelease,
        // The window's new size in points and its drawable in pixels.
        Resized,
        FocusGained,
        FocusLost,
        // Minimised or hidden; restored, maximised or shown again.
        Minimised,
        Restored,
        // The app goes to the background (a phone's home button, a call) and back.
        EnteredBackground,
        EnteredForeground,
        // A key the game reads went down (repeats are not presses).
        KeyPressed,
        // The window was closed or the app asked to quit.
        Closed,
    };

    Kind kind = Kind::Closed;
    Vec2 position{0.0f};
    std::int64_t finger = 0;
    Vec2 windowSize{0.0f};
    Vec2 pixelSize{0.0f};
    Key key = Key::Escape;
};

} // namespace platform
