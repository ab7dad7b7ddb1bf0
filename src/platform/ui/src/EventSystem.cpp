// The event system: one gesture of the primary pointer at a time, turned into
// notifications on the handlers found from the element under the pointer.
#include "platform/ui/EventSystem.h"

#include "platform/core/PerWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/PointerState.h"
#include "platform/ui/BeginDragHandler.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/EndDragHandler.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"
#include "platform/ui/UiSystem.h"

#include <glm/geometric.hpp>

namespace platform {

namespace {
// The UI system of each world that enabled an event system: the one current()
// asks in the running world. It lives as long as its world.
PerWorld<UiSystem*> worldUi{nullptr};
} // namespace

namespace {

template <class H> bool handles(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (dynamic_cast<H*>(c.get()) != nullptr && c->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

bool handlesDrag(const SceneObject& o) {
    return handles<BeginDragHandler>(o) || handles<DragHandler>(o) || handles<EndDragHandler>(o);
}

// The element itself or its nearest ancestor that handles the notification.
template <class H> SceneObject* handlerFrom(SceneObject* start) {
    for (Transform* t = start != nullptr ? &start->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (handles<H>(t->object())) {
            return &t->object();
        }
    }
    return nullptr;
}

SceneObject* dragHandlerFrom(SceneObject* start) {
    for (Transform* t = start != nullptr ? &start->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (handlesDrag(t->object())) {
            return &t->object();
        }
    }
    return nullptr;
}

// Sends to every active, enabled handler of the target. The handlers are
// listed first: a handler may add or remove components while it runs.
template <class H>
void send(SceneObject* target, void (H::*fn)(const PointerEventData&), const PointerEventData& data,
          std::vector<Component*>& handlers) {
    if (target == nullptr || target->destroyed()) {
        return;
    }
    handlers.clear();
    for (const auto& c : target->components()) {
        if (dynamic_cast<H*>(c.get()) != nullptr && c->isActiveAndEnabled()) {
            handlers.push_back(c.get());
        }
    }
    // The list is the event system's scratch; no handler can send a notification itself.
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        Component* c = handlers[i];
        // Destruction is deferred, so the component is still there; it may have been disabled.
        if (c->isActiveAndEnabled()) {
            (dynamic_cast<H*>(c)->*fn)(data);
        }
    }
}

} // namespace

EventSystem* EventSystem::current() {
    const UiSystem* ui = *worldUi;
    return ui != nullptr ? ui->eventSystem() : nullptr;
}

void EventSystem::raycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const {
    world().system<UiSystem>().raycastAll(screenPoint, out);
}

bool EventSystem::isPointerOver(Vec2 screenPoint) const {
    hits_.clear();
    raycastAll(screenPoint, hits_);
    return !hits_.empty();
}

SceneObject* EventSystem::topmost(Vec2 position) {
    hits_.clear();
    raycastAll(position, hits_);
    for (const RaycastResult& r : hits_) {
        if (SceneObject* o = r.object()) {
            return o;
        }
    }
    return nullptr;
}

PointerEventData EventSystem::makeData(Vec2 position, Vec2 delta) const {
    PointerEventData d(const_cast<EventSystem*>(this));
    d.position = position;
    d.delta = delta;
    d.pressPosition = pressPosition_;
    d.dragging = dragging_;
    d.hovered = hovered_;
    d.pressed = pressedElement_;
    return d;
}

void EventSystem::process(const PointerState& pointer) {
    const Vec2 pos = pointer.position;
    if (pointer.down) {
        if (pressed_) {
            // A new press before the release of the last one: finish that gesture first.
            release(lastPosition_);
        }
        press(pos);
        if (pointer.up && !pointer.held) {
            release(pos);
        }
    } else if (pointer.up) {
        if (pressed_) {
            move(pos);
            release(pos);
        }
    } else if (pressed_) {
        if (pointer.held) {
            move(pos);
        } else {
            // The source lost the release (it was replaced, say): end the gesture here.
            release(pos);
        }
    }
}

void EventSystem::press(Vec2 position) {
    pressed_ = true;
    dragging_ = false;
    pressPosition_ = position;
    lastPosition_ = position;
    lastDragPosition_ = position;
    SceneObject* hit = topmost(position);
    hovered_ = hit;
    pressedElement_ = hit;
    SceneObject* down = handlerFrom<PointerDownHandler>(hit);
    downTarget_ = down;
    upTarget_ = handlerFrom<PointerUpHandler>(hit);
    clickTarget_ = handlerFrom<PointerClickHandler>(hit);
    dragTarget_ = dragHandlerFrom(hit);
    send<PointerDownHandler>(down, &PointerDownHandler::onPointerDown,
                             makeData(position, Vec2(0.0f)), handlers_);
}

void EventSystem::move(Vec2 position) {
    if (!pressed_) {
        return;
    }
    lastPosition_ = position;
    if (!dragging_ && dragTarget_ && glm::length(position - pressPosition_) > dragThreshold_) {
        dragging_ = true;
        send<BeginDragHandler>(dragTarget_.get(), &BeginDragHandler::onBeginDrag,
                               makeData(position, Vec2(0.0f)), handlers_);
    }
    if (dragging_ && position != lastDragPosition_) {
        const Vec2 delta = position - lastDragPosition_;
        lastDragPosition_ = position;
        send<DragHandler>(dragTarget_.get(), &DragHandler::onDrag, makeData(position, delta),
                          handlers_);
    }
}

void EventSystem::release(Vec2 position) {
    if (!pressed_) {
        return;
    }
    lastPosition_ = position;
    SceneObject* hit = topmost(position);
    hovered_ = hit;
    const PointerEventData data = makeData(position, Vec2(0.0f));
    send<PointerUpHandler>(upTarget_.get(), &PointerUpHandler::onPointerUp, data, handlers_);
    if (!dragging_ && clickTarget_ && handlerFrom<PointerClickHandler>(hit) == clickTarget_.get()) {
        send<PointerClickHandler>(clickTarget_.get(), &PointerClickHandler::onPointerClick, data,
                                  handlers_);
    }
    if (dragging_) {
        send<EndDragHandler>(dragTarget_.get(), &EndDragHandler::onEndDrag, data, handlers_);
    }
    reset();
}

void EventSystem::reset() {
    pressed_ = false;
    dragging_ = false;
    downTarget_.reset();
    upTarget_.reset();
    clickTarget_.reset();
    dragTarget_.reset();
    pressedElement_.reset();
}

void EventSystem::onEnable() {
    UiSystem& ui = world().system<UiSystem>();
    ui.add(*this);
    worldUi.in(world()) = &ui;
}

void EventSystem::onDisable() {
    world().system<UiSystem>().remove(*this);
    reset();
}

} // namespace platform
