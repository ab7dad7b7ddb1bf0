// The canvas raycaster: a walk of the canvas tree in drawing order.
#include "platform/ui/GraphicRaycaster.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform {

Canvas& GraphicRaycaster::canvas() const {
    auto* c = object().getComponent<Canvas>();
    assert(c != nullptr && "GraphicRaycaster: put it on the object of the Canvas it serves");
    return *c;
}

void GraphicRaycaster::collect(const Transform& node, const Canvas& canvas, Vec3 a, Vec3 b,
                               const Rect& parentRect, Vec2 point, int& depth,
                               std::vector<RaycastResult>& out) const {
    const SceneObject& o = node.object();
    if (!o.activeInHierarchy() || o.dormant() || o.destroyed()) {
        return;
    }
    const Canvas* own = o.getComponent<Canvas>();
    if (own != nullptr && own != &canvas) {
        return;
    }
    // The line into this node's space, one level at a time (no matrix inverse per element).
    const Quat unrotate = glm::conjugate(node.localRotation());
    const Vec3 scale = node.localScale();
    a = (unrotate * (a - node.localPosition())) / scale;
    b = (unrotate * (b - node.localPosition())) / scale;
    const RectTransform* rt = o.getComponent<RectTransform>();
    const Rect rect = rt == nullptr    ? Rect{}
                      : own == &canvas ? rt->rect()
                                       : rt->rectWithin(parentRect);
    const Vec3 dir = b - a;
    const bool facing = rt != nullptr && std::abs(dir.z) > 1e-6f;
    const Vec2 local = facing ? Vec2(a + dir * (-a.z / dir.z)) : Vec2(0.0f);
    for (const auto& c : o.components()) {
        auto* g = SceneObject::as<Graphic>(*c);
        if (g == nullptr) {
            continue;
        }
        const int d = depth++;
        if (facing && g->raycastTarget() && g->isActiveAndEnabled() && g->hitsLocal(local, rect)) {
            RaycastResult r;
            r.graphic = g;
            r.screenPosition = point;
            r.sortOrder = canvas.sortOrder();
            r.depth = d;
            r.raycaster = this;
            out.push_back(std::move(r));
        }
    }
    for (const Transform* child : node.children()) {
        collect(*child, canvas, a, b, rect, point, depth, out);
    }
}

void GraphicRaycaster::raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) const {
    const Canvas& c = canvas();
    const std::size_t first = out.size();
    int depth = 0;
    Vec3 a(screenPoint, 0.0f);
    Vec3 b(screenPoint, 1.0f);
    if (const Transform* parent = transform().parent()) {
        const Mat4 toParent = parent->worldToLocal();
        a = Vec3(toParent * Vec4(a, 1.0f));
        b = Vec3(toParent * Vec4(b, 1.0f));
    }
    collect(transform(), c, a, b, Rect{}, screenPoint, depth, out);
    // Drawn last is on top: answer the highest depth first.
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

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
