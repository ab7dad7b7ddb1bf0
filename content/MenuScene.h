// The "Menu" scene over the moving sea: a title, the play button of
// MenuCanvasManager, which loads the game scene ("Main") by name, the level
// map, the sandbox scenes and the settings; Esc asks before quitting.
#pragma once

namespace platform {
class Button;
class World;
} // namespace platform

namespace content {

void buildMenuScene(platform::World& world);

// The menu's play button in the current scene, or none (the bot presses it).
platform::Button* findPlayButton(platform::World& world);
// The menu's button of the "Playground" scene, or none.
platform::Button* findPlaygroundButton(platform::World& world);

} // namespace content
