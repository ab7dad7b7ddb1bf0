// One UI element in the frame's drawing order (UiSystem::elements()): the
// graphic, the canvas it belongs to, and the state drawing needs.
#pragma once

namespace platform {

class Canvas;
class Graphic;
class GraphicRaycaster;

struct UiElement {
    Graphic* graphic = nullptr;
    // The nearest canvas: its sort order places the element, its raycaster hits it.
    const Canvas* canvas = nullptr;
    int sortOrder = 0;
    // The canvas's raycaster when it has a live one, else none (the element takes no press).
    const GraphicRaycaster* raycaster = nullptr;
    // Below a button that holds the press (drawn tinted).
    bool pressed = false;
};

} // namespace platform
