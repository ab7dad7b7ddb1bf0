// SDL's events decoded once into the window events the pointer source, the
// keyboard and the app's activity read. Only the window's insides see SDL.
#pragma once

#include "platform/input/WindowEvent.h"

#include <SDL.h>

#include <optional>

namespace platform {

// The window event of an SDL event, or none for one the game does not read
// (other buttons, the mouse copies of touches, key repeats, other keys, events
// of another window). With a window, a size event carries its size in points
// and its drawable in pixels; without one (tests), the event's own size for both.
std::optional<WindowEvent> decodeSdlEvent(const SDL_Event& event, SDL_Window* window);

} // namespace platform
