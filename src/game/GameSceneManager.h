// Loads the game scene (named by GameSettings) or reloads the active scene,
// synchronously (within the call) or asynchronously (over the next frames).
#pragma once

#include <string>

class GameSettings;

class GameSceneManager {
public:
    static void Play(const GameSettings& gameSettings, bool async);
    static void Replay(const GameSettings& gameSettings, bool async);
    static void ReloadScene();
    static void ReloadSceneAsync();
    // Any scene by name, synchronously (the menu, the level map, ...).
    static void Open(const std::string& sceneName);

private:
    // An asynchronous load is started and not tracked.
    static void LoadScene(const std::string& sceneName, bool async);
};
