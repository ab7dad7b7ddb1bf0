// The shared part of every UI graphic: its rectangle and its hit test.
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cassert>

namespace platform {

// Finds a graphic's rectangle and canvas through its object, and tests a screen point by mapping
// it into the rectangle's local space, where hitsLocal() decides.
RectTransform& Graphic::rectTransform() const {
    auto* r = object().getComponent<RectTransform>();
    assert(r != nullptr && "Graphic: add a RectTransform to the object of every UI graphic");
    return *r;
}

Canvas* Graphic::canvas() const {
    return object().getComponentInParent<Canvas>(true);
}

bool Graphic::hits(Vec2 screenPoint) const {
    const auto* r = object().getComponent<RectTransform>();
    // Unlike rectTransform(), a hit test treats a missing rectangle as a plain miss.
    if (r == nullptr) {
        return false;
    }
    const auto local = r->screenToLocal(screenPoint);
    return local.has_value() && hitsLocal(*local, r->rect());
}

} // namespace platform
