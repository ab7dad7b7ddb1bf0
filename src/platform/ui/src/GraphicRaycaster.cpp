// The canvas raycaster: its canvas's part of the UI system's drawing order.
#include "platform/ui/GraphicRaycaster.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

#include <cassert>

namespace platform {

// Registers with the world's UI system when enabled, leaves it when disabled, and hands raycasts
// on to it, passing itself along to say which raycaster is asking.
Canvas& GraphicRaycaster::canvas() const {
    auto* c = object().getComponent<Canvas>();
    assert(c != nullptr && "GraphicRaycaster: put it on the object of the Canvas it serves");
    return *c;
}

void GraphicRaycaster::raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) const {
    world().system<UiSystem>().raycast(*this, screenPoint, out);
}

// Builds a new vector on each call; the overload taking out lets a frequent caller reuse one
// buffer.
std::vector<RaycastResult> GraphicRaycaster::raycast(Vec2 screenPoint) const {
    std::vector<RaycastResult> out;
    raycast(screenPoint, out);
    return out;
}

void GraphicRaycaster::onEnable() {
    world().system<UiSystem>().add(*this);
}

void GraphicRaycaster::onDisable() {
    world().system<UiSystem>().remove(*this);
}

} // namespace platform
