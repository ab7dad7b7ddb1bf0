// One UI element under a screen point, as a raycaster answers it.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"

namespace platform {

class GraphicRaycaster;
class SceneObject;

struct RaycastResult {
    Ref<Graphic> graphic;
    // The screen point that was tested.
    Vec2 screenPosition{0.0f};
    // The sort order of the element's canvas.
    int sortOrder = 0;
    // Drawing order inside the canvas: a higher depth is drawn later, on top.
    int depth = 0;
    // Order of the answering raycaster among the live ones (later is on top at equal sort order).
    int canvasRank = 0;
    const GraphicRaycaster* raycaster = nullptr;

    // The element's object, or none once it is destroyed.
    SceneObject* object() const { return graphic ? &graphic->object() : nullptr; }
};

} // namespace platform
