// The authored scenes, in build order: "Loading" (the loading page, which
// loads "Menu"), "Menu" (the play button) and "Main" (the game).
#include "content/Scenes.h"

#include "content/MainScene.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

namespace content {

void registerScenes(platform::World& world) {
    auto& scenes = world.system<platform::SceneManager>();
    scenes.add("Loading", [](platform::World& w) { addGameCamera(w); });
    scenes.add("Menu", [](platform::World& w) { addGameCamera(w); });
    scenes.add("Main", [](platform::World& w) { buildMainScene(w); });
}

} // namespace content
