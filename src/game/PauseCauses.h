// Why the game is paused: the pause key, the window losing focus, the window
// minimised, the app in the background, ... Each cause is begun and ended on
// its own; the first cause pauses through GameManager::PauseGame and the game
// runs again (GameManager::ContinueGame, at the speed it had before the first
// cause) only when every cause has ended. A cause begun while the level has
// ended pauses nothing and is not held, so the end panels stay usable.
// GameManager remembers one speed: a slow-down (PauseSlow01) in effect when
// the first cause begins is lifted too when the last one ends.
//
// To add a cause (a pause button, say): add an enumerator with the next free
// bit below, then call PauseCauses::toggle(PauseCause::Button) from the button,
// or begin/end around whatever it stands for. Nothing else needs to change.
#pragma once

#include "platform/core/PerWorld.h"

#include <cstdint>

enum class PauseCause : std::uint32_t {
    // Esc on a keyboard, the back key on a phone: pressed once to pause, again to resume.
    Key = 1u << 0,
    // The window lost the keyboard focus.
    Focus = 1u << 1,
    // The window is minimised (hidden).
    Minimised = 1u << 2,
    // The app is in the background (a phone's home button, a call).
    Background = 1u << 3,
    // The game panel's pause button; the pause board's resume button ends it.
    Button = 1u << 4,
};

class PauseCauses {
public:
    // Begins a cause; answers whether it is held (false once the level has ended).
    static bool begin(PauseCause cause);
    // Ends a cause; the last one to end continues the game.
    static void end(PauseCause cause);
    // Begins or ends it as on says.
    static void set(PauseCause cause, bool on);
    // Ends a held cause, else begins it; answers whether it is held now.
    static bool toggle(PauseCause cause);

    static bool has(PauseCause cause);
    // Some cause holds the game paused.
    static bool paused();
    // Forgets every cause without touching the time scale.
    static void clear();

private:
    // Causes outlive a pause only while it is in effect: once GameManager is
    // no longer paused (continued by someone else, or a new game scene), they
    // are dropped.
    static void sync();

    static inline platform::PerWorld<std::uint32_t> _causes{0};
};
