// The UI layer's per-frame work: canvas layout when the screen changed, then pointer notifications.
#include "platform/ui/UiSystem.h"

#include "platform/core/World.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

namespace platform {

namespace {
template <class T> void addOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}
template <class T> void removeItem(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}
} // namespace

void UiSystem::add(Canvas& canvas) {
    addOnce(canvases_, canvas);
}
void UiSystem::remove(Canvas& canvas) {
    removeItem(canvases_, canvas);
}
void UiSystem::add(GraphicRaycaster& raycaster) {
    addOnce(raycasters_, raycaster);
}
void UiSystem::remove(GraphicRaycaster& raycaster) {
    removeItem(raycasters_, raycaster);
}
void UiSystem::add(EventSystem& system) {
    addOnce(eventSystems_, system);
}
void UiSystem::remove(EventSystem& system) {
    removeItem(eventSystems_, system);
}

EventSystem* UiSystem::eventSystem() const {
    for (EventSystem* e : eventSystems_) {
        if (e->isActiveAndEnabled()) {
            return e;
        }
    }
    return nullptr;
}

void UiSystem::raycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const {
    const std::size_t first = out.size();
    for (std::size_t i = 0; i < raycasters_.size(); ++i) {
        GraphicRaycaster* r = raycasters_[i];
        if (!r->isActiveAndEnabled()) {
            continue;
        }
        const std::size_t before = out.size();
        r->raycast(screenPoint, out);
        for (std::size_t k = before; k < out.size(); ++k) {
            out[k].canvasRank = static_cast<int>(i);
        }
    }
    // Each raycaster answers topmost first; merge them by canvas order, keeping
    // registration order between canvases of equal sort order (later on top).
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](const RaycastResult& a, const RaycastResult& b) {
                         if (a.sortOrder != b.sortOrder) {
                             return a.sortOrder > b.sortOrder;
                         }
                         return a.canvasRank > b.canvasRank;
                     });
}

void UiSystem::dispatch() {
    // A canvas laid out here may enable or disable others: walk a copy.
    canvasWalk_.assign(canvases_.begin(), canvases_.end());
    for (Canvas* c : canvasWalk_) {
        if (std::find(canvases_.begin(), canvases_.end(), c) != canvases_.end() &&
            c->isActiveAndEnabled()) {
            c->refresh();
        }
    }
    if (EventSystem* e = eventSystem()) {
        e->process(world().system<Pointer>().state());
    }
}

} // namespace platform
