// The canvas raycaster: a walk of the canvas tree in drawing order.
#include "platform/ui/GraphicRaycaster.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cassert>

namespace platform {

// Answers which graphics of one canvas lie under a screen point, topmost first. The public raycast
// finds the canvas on its own object and lets collect walk the tree from there, parents before
// children, numbering graphics as it goes. One depth counter is shared by the whole walk, and the
// hits are turned round at the end.
Canvas& GraphicRaycaster::canvas() const {
    auto* c = object().getComponent<Canvas>();
    assert(c != nullptr && "GraphicRaycaster: put it on the object of the Canvas it serves");
    return *c;
}

void GraphicRaycaster::collect(const Transform& node, const Canvas& canvas, Vec2 point, int& depth,
                               std::vector<RaycastResult>& out) const {
    const SceneObject& o = node.object();
    if (!o.activeInHierarchy() || o.dormant() || o.destroyed()) {
        return;
    }
    // A nested canvas ends the walk here with its whole subtree, whose elements are not this
    // canvas's to report.
    if (const Canvas* own = o.getComponent<Canvas>(); own != nullptr && own != &canvas) {
        return;
    }
    for (const auto& c : o.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g == nullptr) {
            continue;
        }
        // Counts graphics that are missed or disabled too, so depth is a place in the drawing
        // order: with three graphics and the middle one missed, the hits have depths 0 and 2.
        const int d = depth++;
        if (g->raycastTarget() && g->isActiveAndEnabled() && g->hits(point)) {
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
        collect(*child, canvas, point, depth, out);
    }
}

void GraphicRaycaster::raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) const {
    const Canvas& c = canvas();
    // The caller's vector may already hold results; only those added from here on are reversed.
    const std::size_t first = out.size();
    int depth = 0;
    collect(transform(), c, screenPoint, depth, out);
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
