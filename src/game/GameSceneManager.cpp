// Scene loads through the engine's scene manager of the current world.
#include "game/GameSceneManager.h"

#include "game/GameSettings.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

void GameSceneManager::Play(const GameSettings& gameSettings, bool async) {
    LoadScene(gameSettings.mainSceneName(), async);
}

// Does the same as Play: nothing here chooses a level, since GameManager takes it from the saved
// progress once the scene begins.
void GameSceneManager::Replay(const GameSettings& gameSettings, bool async) {
    LoadScene(gameSettings.mainSceneName(), async);
}

void GameSceneManager::ReloadScene() {
    auto& scenes = platform::World::current().system<platform::SceneManager>();
    // The name is asked for at call time, so this reloads whichever scene is active, not only the
    // one named in GameSettings.
    LoadScene(scenes.activeSceneName(), false);
}

void GameSceneManager::ReloadSceneAsync() {
    auto& scenes = platform::World::current().system<platform::SceneManager>();
    LoadScene(scenes.activeSceneName(), true);
}

void GameSceneManager::Open(const std::string& sceneName) {
    LoadScene(sceneName, false);
}

void GameSceneManager::LoadScene(const std::string& sceneName, bool async) {
    auto& scenes = platform::World::current().system<platform::SceneManager>();
    // A copy: the name may belong to the scene being replaced.
    const std::string name = sceneName;
    if (async) {
        // The call returns before the scene is replaced, so code after it still runs with the old
        // scene active.
        scenes.loadAsync(name);
    } else {
        scenes.load(name);
    }
}
