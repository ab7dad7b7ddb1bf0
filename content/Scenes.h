// Registers the authored scenes ("Loading", "Menu", "Main", "Store") with the scene manager.
#pragma once

namespace platform {
class World;
}

namespace content {

void registerScenes(platform::World& world);

} // namespace content
