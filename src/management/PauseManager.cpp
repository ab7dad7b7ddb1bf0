// Pause keys and the app's activity turned into pause causes.
#include "management/PauseManager.h"

#include "game/PauseCauses.h"
#include "platform/app/AppActivity.h"
#include "platform/core/World.h"
#include "platform/input/Keyboard.h"

namespace management {

void PauseManager::onCreate() {
    const auto& activity = world().system<platform::AppActivity>();
    _focused = activity.focused();
    _minimised = activity.minimised();
    _background = activity.inBackground();
    showBoard();
}

void PauseManager::onFrame() {
    const auto& keys = world().system<platform::Keyboard>();
    if (keys.pressed(platform::Key::Escape) || keys.pressed(platform::Key::Back)) {
        PauseCauses::toggle(PauseCause::Key);
    }
    // Changes only: a cause begun while the level had ended is not held, and
    // must not be begun again every frame.
    const auto& activity = world().system<platform::AppActivity>();
    if (activity.focused() != _focused) {
        _focused = activity.focused();
        PauseCauses::set(PauseCause::Focus, !_focused);
    }
    if (activity.minimised() != _minimised) {
        _minimised = activity.minimised();
        PauseCauses::set(PauseCause::Minimised, _minimised);
    }
    if (activity.inBackground() != _background) {
        _background = activity.inBackground();
        PauseCauses::set(PauseCause::Background, _background);
    }
    showBoard();
}

void PauseManager::showBoard() {
    if (platform::SceneObject* board = _board.get()) {
        const bool paused = PauseCauses::paused();
        if (board->activeSelf() != paused) {
            board->setActive(paused);
        }
    }
}

} // namespace management
