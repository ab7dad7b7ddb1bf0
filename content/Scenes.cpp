// The authored scenes, in build order: "Loading" (the loading page, which
// loads "Menu"), "Menu" (the play button) and "Main" (the game), then the
// sandbox "Store" (coins and the store) and "Defence" (characters), and the
// menu's "Levels" (the level map) and "Settings". Each places
// an AppsManager, so the services come up in whichever scene the run starts.
#include "content/Scenes.h"

#include "content/DefenceScene.h"
#include "content/Feedback.h"
#include "content/LevelsScene.h"
#include "content/LoadingScene.h"
#include "content/MainScene.h"
#include "content/MenuScene.h"
#include "content/PlaygroundScene.h"
#include "content/SettingsScene.h"
#include "content/StoreScene.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

namespace content {

void registerScenes(platform::World& world) {
    auto& scenes = world.system<platform::SceneManager>();
    scenes.add("Loading", [](platform::World& w) {
        addAppsManager(w);
        buildLoadingScene(w);
    });
    scenes.add("Menu", [](platform::World& w) {
        addAppsManager(w);
        buildMenuScene(w);
    });
    scenes.add("Main", [](platform::World& w) { buildMainScene(w); });
    scenes.add("Playground", [](platform::World& w) {
        addAppsManager(w);
        // The sea and a click for every button, as on the menu.
        addSoundBoard(w);
        buildPlaygroundScene(w);
    });
    scenes.add("Store", [](platform::World& w) {
        addAppsManager(w);
        addSoundBoard(w);
        buildStoreScene(w);
    });
    scenes.add("Defence", [](platform::World& w) {
        addSoundBoard(w);
        buildDefenceScene(w);
    });
    scenes.add("Levels", [](platform::World& w) {
        addAppsManager(w);
        addSoundBoard(w);
        buildLevelsScene(w);
    });
    scenes.add("Settings", [](platform::World& w) {
        addAppsManager(w);
        addSoundBoard(w);
        buildSettingsScene(w);
    });
}

} // namespace content
