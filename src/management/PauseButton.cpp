// The player's pause and resume, through the causes that combine every pause.
#include "management/PauseButton.h"

#include "game/PauseCauses.h"

namespace management {

void PauseButton::Pause() {
    PauseCauses::begin(PauseCause::Button);
}

void PauseButton::Resume() {
    PauseCauses::end(PauseCause::Button);
    PauseCauses::end(PauseCause::Key);
}

} // namespace management
