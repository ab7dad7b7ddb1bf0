// The UI layer's per-frame work (canvas layout when the screen changed, then
// pointer notifications) and the one drawing order that painting and pressing share.
#include "platform/ui/UiSystem.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace platform {

// Registers canvases, raycasters and event systems, and derives from them one list of active
// graphics ordered from back to front. Each frame, dispatch refreshes the canvases and then passes
// the pointer state to the active event system. Hit queries rebuild the list and walk it
// backwards, so the frontmost element is reported first. The list lives in elements_, which
// refreshOrder refills in full.
void UiSystem::add(Canvas& canvas) {
    canvases_.add(canvas);
}
void UiSystem::remove(Canvas& canvas) {
    canvases_.remove(canvas);
}
void UiSystem::add(GraphicRaycaster& raycaster) {
    raycasters_.add(raycaster);
}
void UiSystem::remove(GraphicRaycaster& raycaster) {
    raycasters_.remove(raycaster);
}
void UiSystem::add(EventSystem& system) {
    eventSystems_.add(system);
}
void UiSystem::remove(EventSystem& system) {
    eventSystems_.remove(system);
}

const std::vector<Canvas*>& UiSystem::canvases() const {
    return canvases_.items();
}
const std::vector<GraphicRaycaster*>& UiSystem::raycasters() const {
    return raycasters_.items();
}

// The first active system in the list is used; further ones are ignored.
EventSystem* UiSystem::eventSystem() const {
    for (EventSystem* e : eventSystems_.items()) {
        if (e->isActiveAndEnabled()) {
            return e;
        }
    }
    return nullptr;
}

namespace {

// The live raycaster on a canvas's object, or none.
const GraphicRaycaster* raycasterOf(const Canvas& canvas,
                                    const std::vector<GraphicRaycaster*>& live) {
    for (const GraphicRaycaster* r : live) {
        // A disabled raycaster counts as none: the canvas's elements stay in the order but cannot
        // be hit.
        if (&r->object() == &canvas.object() && r->isActiveAndEnabled()) {
            return r;
        }
    }
    return nullptr;
}

// The object that holds the press as a button (the pressed element or its
// nearest parent with an interactable button), or none.
const SceneObject* heldButton(const EventSystem* events) {
    if (events == nullptr) {
        return nullptr;
    }
    // A disabled or non-interactable button does not end the search, so a usable button further up
    // can still hold the press.
    for (SceneObject* o = events->pressedElement(); o != nullptr;
         o = o->transform().parent() != nullptr ? &o->transform().parent()->object() : nullptr) {
        if (auto* button = o->getComponent<Button>();
            button != nullptr && button->isActiveAndEnabled() && button->interactable()) {
            return o;
        }
    }
    return nullptr;
}

} // namespace

// Walks depth first, adding a parent's graphics before its children's, so children lie on top.
// Canvas, sort order, raycaster and press state are passed by value: a change made for one branch
// does not leak to its siblings.
void UiSystem::visit(SceneObject& object, const Canvas* canvas, int sortOrder,
                     const GraphicRaycaster* raycaster, bool pressed,
                     const SceneObject* held) const {
    // Leaves out the whole subtree, not just this object.
    if (!object.activeInHierarchy() || object.dormant() || object.destroyed()) {
        return;
    }
    if (const Canvas* own = object.getComponent<Canvas>(); own != nullptr && own != canvas) {
        // A nested canvas: its elements are its own, placed by its sort order.
        canvas = own;
        // A disabled nested canvas keeps the surrounding sort order, yet still replaces the canvas
        // and the raycaster for its subtree.
        if (own->isActiveAndEnabled()) {
            sortOrder = own->sortOrder();
        }
        raycaster = raycasterOf(*own, raycasters_.items());
    }
    // Once set, the flag holds for everything below the held button, such as its label.
    pressed = pressed || &object == held;
    for (const auto& c : object.components()) {
        auto* g = SceneObject::as<Graphic>(*c);
        if (g != nullptr && g->isActiveAndEnabled()) {
            elements_.push_back(UiElement{g, canvas, sortOrder, raycaster, pressed});
        }
    }
    for (Transform* child : object.transform().children()) {
        visit(child->object(), canvas, sortOrder, raycaster, pressed, held);
    }
}

void UiSystem::refreshOrder() const {
    elements_.clear();
    roots_.clear();
    for (Canvas* c : canvases_.items()) {
        // Nested canvases are reached by visit from their root; starting from them too would list
        // their elements twice.
        if (c->isActiveAndEnabled() && c->isRootCanvas()) {
            roots_.push_back(c);
        }
    }
    // Insertion sorts: stable, and unlike std::stable_sort they need no buffer.
    // The elements are nearly in order already (only nested canvases move).
    auto sortStable = [](auto& list, auto order) {
        for (std::size_t i = 1; i < list.size(); ++i) {
            auto item = list[i];
            std::size_t j = i;
            // The strict comparison leaves equal keys in their existing order, so ties keep the
            // order of the tree. Orders 0, 5, 0 become 0, 0, 5 with the two zeros unswapped.
            for (; j > 0 && order(list[j - 1]) > order(item); --j) {
                list[j] = list[j - 1];
            }
            list[j] = item;
        }
    };
    sortStable(roots_, [](const Canvas* c) { return c->sortOrder(); });
    const SceneObject* held = heldButton(eventSystem());
    for (Canvas* c : roots_) {
        visit(c->object(), c, c->sortOrder(), raycasterOf(*c, raycasters_.items()), false, held);
    }
    // A nested canvas may have to leave its root's range: one of order 5 inside a root of order 0
    // must end up above a root of order 3.
    sortStable(elements_, [](const UiElement& e) { return e.sortOrder; });
}

// Appends to out without clearing it, front to back. A null only accepts elements of every
// raycaster.
void UiSystem::hits(const GraphicRaycaster* only, Vec2 screenPoint,
                    std::vector<RaycastResult>& out) const {
    refreshOrder();
    // The test runs before the decrement, so the unsigned index visits size - 1 down to 0 and an
    // empty list is skipped.
    for (std::size_t i = elements_.size(); i-- > 0;) {
        const UiElement& e = elements_[i];
        if (e.raycaster == nullptr || (only != nullptr && e.raycaster != only)) {
            continue;
        }
        Graphic& g = *e.graphic;
        if (!g.raycastTarget()) {
            continue;
        }
        const RectTransform* rt = g.object().getComponent<RectTransform>();
        if (rt == nullptr) {
            continue;
        }
        // The screen point's line into the element's plane.
        const Mat4 toLocal = g.transform().worldToLocal();
        // Two depths at the same screen point give a line in local space, which is then cut at z =
        // 0. With a.z = 2 and b.z = -2, dir.z is -4 and the crossing lies at half of dir.
        const Vec3 a = Vec3(toLocal * Vec4(screenPoint, 0.0f, 1.0f));
        const Vec3 b = Vec3(toLocal * Vec4(screenPoint, 1.0f, 1.0f));
        const Vec3 dir = b - a;
        // An element seen edge-on runs parallel to the line, and the division below would be by
        // nearly zero.
        if (std::abs(dir.z) <= 1e-6f) {
            continue;
        }
        const Vec2 local(a + dir * (-a.z / dir.z));
        if (!g.hitsLocal(local, rt->rect())) {
            continue;
        }
        RaycastResult r;
        r.graphic = &g;
        r.screenPosition = screenPoint;
        r.sortOrder = e.sortOrder;
        // The position in the drawing order: a larger depth lies further in front.
        r.depth = static_cast<int>(i);
        r.raycaster = e.raycaster;
        out.push_back(std::move(r));
    }
}

void UiSystem::raycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const {
    hits(nullptr, screenPoint, out);
}

void UiSystem::raycast(const GraphicRaycaster& raycaster, Vec2 screenPoint,
                       std::vector<RaycastResult>& out) const {
    hits(&raycaster, screenPoint, out);
}

void UiSystem::dispatch() {
    // A canvas laid out here may enable or disable others: walk a copy.
    const auto& live = canvases_.items();
    canvasWalk_.assign(live.begin(), live.end());
    for (Canvas* c : canvasWalk_) {
        // An earlier refresh in this loop may have unregistered or disabled this canvas.
        if (canvases_.contains(*c) && c->isActiveAndEnabled()) {
            c->refresh();
        }
    }
    // Runs after the layout, so presses are tested against this frame's rectangles.
    if (EventSystem* e = eventSystem()) {
        e->process(world().system<Pointer>().state());
    }
}

} // namespace platform
