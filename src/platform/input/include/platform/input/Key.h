// The keys the game reads: the pause keys and the overlay's toggle. The
// window maps its own key codes onto these, so game code never sees SDL.
#pragma once

namespace platform {

enum class Key {
    // Esc on a keyboard.
    Escape,
    // A phone's back key.
    Back,
    // Toggles the frame-time overlay.
    F3,
};

} // namespace platform
