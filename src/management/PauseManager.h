// The game scene's pause: Esc or a phone's back key pauses the battle and a
// second press resumes it; the window losing focus, being minimised or the
// app going to the background pauses it until that ends. Each is a cause of
// PauseCauses, so they combine. While a cause holds the game paused the
// board (a dimmed screen with "PAUSED") is shown; it also takes the presses
// that would reach the battle. A finished level is never paused.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace management {

class PauseManager : public platform::Behaviour {
    PLATFORM_COMPONENT(PauseManager)
public:
    // --- authored ---
    // The dimmed board with "PAUSED", hidden while the game runs.
    platform::Ref<platform::SceneObject> _board;

    // The scene exists: the board is hidden and the app's state is taken as it is.
    void onCreate() override;
    // Every frame, also while paused: keys and the app's state become causes,
    // and the board follows whether the game is paused.
    void onFrame() override;

private:
    void showBoard();

    bool _focused = true;
    bool _minimised = false;
    bool _background = false;
};

} // namespace management
