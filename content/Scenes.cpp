// The authored scenes, in build order. Each builder creates the scene's
// objects the way an editor would place them.
#include "content/Scenes.h"

#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

namespace content {

namespace {
void cameraLookingAtTheWater(platform::World& world) {
    auto& camera = world.create("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0.0f, 30.0f, -18.0f});
}
} // namespace

void registerScenes(platform::World& world) {
    auto& scenes = world.system<platform::SceneManager>();
    scenes.add("Loading", [](platform::World& w) { cameraLookingAtTheWater(w); });
    scenes.add("Menu", [](platform::World& w) { cameraLookingAtTheWater(w); });
    scenes.add("Main", [](platform::World& w) { cameraLookingAtTheWater(w); });
}

} // namespace content
