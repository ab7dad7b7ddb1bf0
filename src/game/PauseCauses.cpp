// The causes as a bit set over GameManager's pause and continue.
#include "game/PauseCauses.h"

#include "game/GameManager.h"

namespace {

std::uint32_t bit(PauseCause cause) {
    return static_cast<std::uint32_t>(cause);
}

} // namespace

void PauseCauses::sync() {
    if (!GameManager::isPaused()) {
        _causes = 0;
    }
}

bool PauseCauses::begin(PauseCause cause) {
    sync();
    if (_causes == 0) {
        // PauseGame refuses silently after a win or loss, so the flag is read back to learn
        // whether a pause is in effect.
        GameManager::PauseGame();
        if (!GameManager::isPaused()) {
            return false;
        }
    }
    *_causes |= bit(cause);
    return true;
}

void PauseCauses::end(PauseCause cause) {
    sync();
    // Ending a cause that isn't held must not reach ContinueGame, which would lift a PauseSlow01
    // that no cause began.
    if ((_causes & bit(cause)) == 0) {
        return;
    }
    *_causes &= ~bit(cause);
    // With Key and Focus held the set is 1 | 2 = 3; ending Focus leaves 1 and the game stays
    // paused, then ending Key leaves 0 and it continues.
    if (_causes == 0) {
        GameManager::ContinueGame();
    }
}

void PauseCauses::set(PauseCause cause, bool on) {
    if (on) {
        begin(cause);
    } else {
        end(cause);
    }
}

bool PauseCauses::toggle(PauseCause cause) {
    if (has(cause)) {
        end(cause);
        return false;
    }
    return begin(cause);
}

bool PauseCauses::has(PauseCause cause) {
    sync();
    return (_causes & bit(cause)) != 0;
}

bool PauseCauses::paused() {
    sync();
    return _causes != 0;
}

void PauseCauses::clear() {
    _causes = 0;
}
