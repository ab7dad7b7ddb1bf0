// The spine of the game flow: starts a level, declares it won or lost, and holds
// the static flags every battle and input behaviour polls (isPlaying is their gate).
// One GameManager lives in the game scene; next and replay restart the game in it.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/PerWorld.h"
#include "platform/core/Ref.h"

#include <memory>

class GameData;
class GameSettings;
namespace app {
class EventsManager;
}
namespace management {
class LevelsManager;
class MainCanvasManager;
} // namespace management

class GameManager : public platform::Behaviour {
    PLATFORM_COMPONENT(GameManager)
public:
    // --- shared state (one set for the process; it outlives the behaviour) ---
    static bool isStarted() { return _isStarted; }
    static bool isWin() { return _isWin; }
    static bool isLost() { return _isLost; }
    static bool isGameFinished() { return _isWin || _isLost; }
    static bool isPlaying() { return _isStarted && !isGameFinished(); }
    // The time scale remembered by the first pause since the last continue.
    static float defaultScale() { return _defaultScale; }
    // A pause or slow-down is in effect (set by PauseGame / PauseSlow01, cleared
    // by ContinueGame and when a GameManager is created).
    static bool isPaused() { return _isPaused; }

    // Starts (or restarts) the current level chosen by the saved progress.
    void StartGame();
    // End the current level; only the first of them after a start counts.
    void MakeWin();
    void MakeLost();

    // Freezes game time. A pause while one is in effect keeps the scale
    // remembered by the first, so continuing always restores the speed the
    // game had before it was paused. Nothing happens once the level has ended.
    static void PauseGame();
    // Game time still advances, ten thousand times slower; remembers like PauseGame.
    static void PauseSlow01();
    // Restores the remembered scale (also after the level has ended).
    static void ContinueGame();

    // Authoring: fills the missing manager references from the scene and moves
    // this object last among its siblings.
    void Validate();

    management::LevelsManager* levelsManager() const;
    management::MainCanvasManager* mainCanvasManager() const;
    const std::shared_ptr<GameData>& gameData() const { return _gameData; }
    const std::shared_ptr<GameSettings>& settings() const { return _settings; }

    // --- authored references ---
    platform::Ref<management::LevelsManager> _levelsManager;
    platform::Ref<management::MainCanvasManager> _mainCanvasManager;
    std::shared_ptr<GameData> _gameData;
    std::shared_ptr<GameSettings> _settings;
    platform::Ref<app::EventsManager> _eventsManager;

    // The scene exists and every component of this object is set: time scale,
    // never-sleep, the canvas subscribed and the level chosen.
    void onCreate() override;
    // Before the first frame: the first level starts.
    void onBegin() override;
    // The flags go back to "not started" so that the next game scene starts clean.
    void onTeardown() override;

private:
    void InitializeGame();
    static void Pause(float scale);

    static inline platform::PerWorld<bool> _isStarted{false};
    static inline platform::PerWorld<bool> _isWin{false};
    static inline platform::PerWorld<bool> _isLost{false};
    static inline platform::PerWorld<float> _defaultScale{1.0f};
    static inline platform::PerWorld<bool> _isPaused{false};
};
