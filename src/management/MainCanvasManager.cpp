// Panel switching and the level caption.
#include "management/MainCanvasManager.h"

#include "game/GameData.h"
#include "game/GameDelegate.h"
#include "game/GameManager.h"
#include "game/GameSceneManager.h"
#include "game/PauseCauses.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <cassert>

namespace management {

namespace {
// Swaps the play, win and lose panels and writes the level caption. Initialize subscribes to the
// game events: a start rewrites the caption, and a win or loss replaces the play panel with its
// end panel. Next, Replay and Restart go the other way, hiding end panels, calling StartGame and
// showing the play panel again. An unset panel is passed over.
void setShown(const platform::Ref<platform::SceneObject>& panel, bool shown) {
    if (auto* p = panel.get()) {
        p->setActive(shown);
    }
}
} // namespace

void MainCanvasManager::Initialize() {
    GameDelegate::onStart.add(platform::Callback<>::bind(this, &MainCanvasManager::OnStart));
    GameDelegate::onWin.add(platform::Callback<>::bind(this, &MainCanvasManager::OnWin));
    GameDelegate::onLose.add(platform::Callback<>::bind(this, &MainCanvasManager::OnLose));
    _subscribed = true;
}

void MainCanvasManager::onTeardown() {
    // Initialize is a separate call, so teardown can come without it; clearing the flag also makes
    // a second teardown do nothing.
    if (!_subscribed) {
        return;
    }
    GameDelegate::onStart.remove(platform::Callback<>::bind(this, &MainCanvasManager::OnStart));
    GameDelegate::onWin.remove(platform::Callback<>::bind(this, &MainCanvasManager::OnWin));
    GameDelegate::onLose.remove(platform::Callback<>::bind(this, &MainCanvasManager::OnLose));
    _subscribed = false;
}

void MainCanvasManager::OnStart() {
    InitializedTextLevel();
}

std::string MainCanvasManager::captionFor(int playerLevel) {
    return playerLevel <= 9 ? fmt::format("LEVEL 0{}", playerLevel)
                            : fmt::format("LEVEL {}", playerLevel);
}

void MainCanvasManager::InitializedTextLevel() {
    // The assert vanishes in builds with NDEBUG, while the caption line below still dereferences
    // both, so the scene must set them in every build.
    assert(_gameManager && _gameManager->gameData() &&
           "MainCanvasManager: set _gameManager (with its _gameData) in the scene");
    if (auto* label = _textLevel.get()) {
        label->setText(captionFor(_gameManager->gameData()->playerLevel()));
    }
}

std::string MainCanvasManager::caption() const {
    const auto* label = _textLevel.get();
    return label != nullptr ? label->text() : std::string();
}

void MainCanvasManager::OnWin() {
    setShown(_onPlayPanel, false);
    setShown(_winPanel, true);
}

void MainCanvasManager::OnLose() {
    setShown(_onPlayPanel, false);
    setShown(_losePanel, true);
}

// Differs from Replay only in the panel it hides. It passes no level along, so which level is
// played is settled outside this class.
void MainCanvasManager::Next() {
    assert(_gameManager && "MainCanvasManager: set _gameManager in the scene");
    setShown(_winPanel, false);
    _gameManager->StartGame();
    setShown(_onPlayPanel, true);
}

void MainCanvasManager::Replay() {
    assert(_gameManager && "MainCanvasManager: set _gameManager in the scene");
    setShown(_losePanel, false);
    _gameManager->StartGame();
    setShown(_onPlayPanel, true);
}

void MainCanvasManager::Restart() {
    assert(_gameManager && "MainCanvasManager: set _gameManager in the scene");
    // The causes are dropped before the clock is set going, so the new start does not inherit a
    // recorded pause.
    PauseCauses::clear();
    GameManager::ContinueGame();
    // A restart hides both end panels, whichever state the level was in; hiding one already hidden
    // changes nothing.
    setShown(_winPanel, false);
    setShown(_losePanel, false);
    _gameManager->StartGame();
    setShown(_onPlayPanel, true);
}

void MainCanvasManager::ToMenu() {
    PauseCauses::clear();
    GameManager::ContinueGame();
    // This object is torn down inside the call: nothing may follow it.
    GameSceneManager::Open(_menuSceneName);
}

void MainCanvasManager::Validate() {
    // A reference already authored is kept.
    if (!_gameManager) {
        _gameManager = object().getComponent<GameManager>();
    }
}

} // namespace management
