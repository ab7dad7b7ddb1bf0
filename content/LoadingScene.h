// The "Loading" scene: the loading page, configured to load "Menu" by name.
#pragma once

namespace platform {
class World;
}

namespace content {

void buildLoadingScene(platform::World& world);

} // namespace content
