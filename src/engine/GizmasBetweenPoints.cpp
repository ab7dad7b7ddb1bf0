// Drawing the point and its link.
#include "engine/GizmasBetweenPoints.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/DebugDraw.h"

namespace engine {

// Draws this point's sphere and its link to the next sibling, which NextChild picks by sibling
// index under the shared parent. The two drawings are switched separately, so the sphere appears
// even when the link is off or there is no parent.
void GizmasBetweenPoints::onDrawDebug() {
    auto& draw = world().system<platform::DebugDraw>();
    const platform::Transform& t = transform();
    if (_isGizmosPoint) {
        draw.sphere(t.position(), _radius, _gizmosColorPoint);
    }
    if (!_isGizmosBetweenPoints) {
        return;
    }
    const platform::Transform* parent = t.parent();
    if (parent == nullptr) {
        platform::Log::error("There is no parent for this point");
        return;
    }
    if (!isLooping && static_cast<std::size_t>(t.siblingIndex()) + 1 == parent->childCount()) {
        return;
    }
    platform::Transform* next = NextChild();
    // Updated only when a link is drawn; the early returns above leave the previous value.
    nextPoint = next != nullptr ? &next->object() : nullptr;
    if (next != nullptr) {
        draw.line(t.position(), next->position(), _gizmosColorBetweenPoints);
    }
}

platform::Transform* GizmasBetweenPoints::NextChild() const {
    const platform::Transform* parent = transform().parent();
    if (parent == nullptr || parent->childCount() == 0) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(transform().siblingIndex()) + 1;
    // With three children, index 2 gives 3, which is past the end, so child 0 is answered.
    return index < parent->childCount() ? &parent->child(index) : &parent->child(0);
}

} // namespace engine
