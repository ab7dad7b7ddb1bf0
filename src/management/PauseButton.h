// The pause and resume buttons of the game panel: pause is one more cause of
// the game's pause (PauseCause::Button), so it stops the battle's clock and
// shows the pause board like the pause key does; the board's resume button
// ends the player's own causes (this button and the key). A pause the system
// holds (focus lost, the background) still lasts until it ends.
#pragma once

#include "platform/core/Behaviour.h"

namespace management {

class PauseButton : public platform::Behaviour {
    PLATFORM_COMPONENT(PauseButton)
public:
    // Bound to the game panel's pause button.
    void Pause();
    // Bound to the pause board's resume button.
    void Resume();
};

} // namespace management
