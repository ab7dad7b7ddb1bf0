// Level start and end: the order of the steps is what the canvases, the battle and
// the progress rely on (flags before events, events before the new level copy).
#include "game/GameManager.h"

#include "app/EventsManager.h"
#include "game/BattleEvents.h"
#include "game/GameData.h"
#include "game/GameDelegate.h"
#include "game/PoolManager.h"
#include "main/GameLevel.h"
#include "management/LevelsManager.h"
#include "management/MainCanvasManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <cassert>

management::LevelsManager* GameManager::levelsManager() const {
    return _levelsManager.get();
}

management::MainCanvasManager* GameManager::mainCanvasManager() const {
    return _mainCanvasManager.get();
}

void GameManager::onCreate() {
    InitializeGame();
    if (auto* canvas = _mainCanvasManager.get()) {
        canvas->Initialize();
    }
    assert(_levelsManager && "GameManager: set _levelsManager in the scene");
    _levelsManager->Initialize();
}

void GameManager::onBegin() {
    StartGame();
}

void GameManager::onTeardown() {
    _isStarted = false;
    _isWin = false;
    _isLost = false;
}

void GameManager::InitializeGame() {
    // The time scale and pause flag outlive a GameManager, so a scene left while paused would
    // otherwise hand its frozen speed to the next one; onTeardown resets only the level flags.
    world().time().setTimeScale(1.0f);
    _defaultScale = 1.0f;
    _isPaused = false;
    world().screen().neverSleep = true;
}

void GameManager::StartGame() {
    assert(_levelsManager && _gameData && "GameManager: set _levelsManager and _gameData");
    // Run on every start, not only in onCreate, because a win may have moved the stored level
    // index since then.
    _levelsManager->Initialize();
    // Clearing both results makes isPlaying true for the handlers called below and lets MakeWin
    // and MakeLost work again.
    _isStarted = true;
    _isWin = false;
    _isLost = false;
    if (auto* events = _eventsManager.get()) {
        events->OnStart(_gameData->playerLevel());
    }
    GameDelegate::InvokeOnStart();
    // Deferred: the old copy leaves at the end of the frame, after the new one exists.
    world().destroy(management::LevelsManager::levelGO.get());
    // Boats still flying from the previous battle are switched off, not destroyed, before the next
    // level is shown, so they can be spawned again in it.
    if (auto* pool = PoolManager::SI.get()) {
        pool->ClearPool();
    }
    if (auto* level = management::LevelsManager::currentLevel()) {
        level->ShowEnvironemnt();
    } else {
        platform::Log::error("GameManager: there is no level to play; author _levels");
    }
}

void GameManager::MakeWin() {
    if (isGameFinished()) {
        return;
    }
    // Reported ahead of the progress update, so the number is that of the level just played: with
    // playerLevel 5 the call passes 5, and only then does the record become 6.
    if (auto* events = _eventsManager.get()) {
        events->OnWin(-1, _gameData->playerLevel());
    }
    // Set before any handler runs: a MakeWin or MakeLost called from one of them returns at the
    // guard, so the progress can't advance twice.
    _isWin = true;
    BattleEvent won;
    won.kind = BattleEventKind::Win;
    BattleEvents::raise(won);
    _gameData->OnWin(_levelsManager->totalLevels());
    GameDelegate::InvokeOnWin();
}

void GameManager::MakeLost() {
    if (isGameFinished()) {
        return;
    }
    if (auto* events = _eventsManager.get()) {
        events->OnLose(_gameData->playerLevel());
    }
    _isLost = true;
    BattleEvent lost;
    lost.kind = BattleEventKind::Loss;
    lost.side = ShipType::Red;
    BattleEvents::raise(lost);
    _gameData->OnLost();
    GameDelegate::InvokeOnLose();
}

void GameManager::Pause(float scale) {
    if (isGameFinished()) {
        return;
    }
    auto& time = platform::World::current().time();
    // A second pause must not remember the first one's frozen scale, or
    // continuing would leave the game frozen.
    if (!_isPaused) {
        _defaultScale = time.timeScale();
    }
    _isPaused = true;
    // Applied on a repeated pause too, so the latest call sets the speed: PauseGame after
    // PauseSlow01 goes from 0.0001 to 0.
    time.setTimeScale(scale);
}

void GameManager::PauseGame() {
    Pause(0.0f);
}

void GameManager::PauseSlow01() {
    Pause(0.0001f);
}

void GameManager::ContinueGame() {
    // There is no isGameFinished test here, unlike in Pause, so a pause still in effect when the
    // level ends can be lifted.
    platform::World::current().time().setTimeScale(_defaultScale);
    _isPaused = false;
}

void GameManager::Validate() {
    // Only empty references are filled; one set by hand in the scene is kept.
    if (!_mainCanvasManager) {
        _mainCanvasManager = world().findFirst<management::MainCanvasManager>();
    }
    if (!_levelsManager) {
        _levelsManager = world().findFirst<management::LevelsManager>();
    }
    transform().setAsLastSibling();
}
