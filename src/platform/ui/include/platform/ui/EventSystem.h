// The event system of a scene: turns the pointer, once per frame, into UI
// notifications. Sits on an object of the scene; the first enabled one is the
// current one.
//
// A gesture: at the press, the topmost element under the pointer (over every
// canvas) gets pointer down, bubbled to its nearest ancestor that handles it;
// the up, click and drag targets are chosen from the same element. Once the
// pointer is farther than the drag threshold from the press point, the drag
// target gets begin drag and then drag in every frame the pointer moves (with
// the movement since the last drag notification). At the release the up
// target gets pointer up wherever the pointer is, a click follows when no drag
// began and the element under the pointer has the same click target, and the
// drag target gets end drag. A new press before a release finishes the
// previous gesture first (released where the pointer last was).
// Every notification carries the pointer's screen position.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SlotList.h"
#include "platform/core/Types.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"

#include <vector>

namespace platform {

class SceneObject;
struct PointerState;

class EventSystem : public Behaviour, public Slotted {
    PLATFORM_COMPONENT(EventSystem)
public:
    static constexpr float kDefaultDragThreshold = 10.0f;

    EventSystem() = default;
    EventSystem(const EventSystem& other)
        : Behaviour(other), Slotted(other), dragThreshold_(other.dragThreshold_) {}

    // The current event system of the current world, or none.
    static EventSystem* current();

    // In screen pixels.
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels < 0.0f ? 0.0f : pixels; }

    // Every live canvas's elements under a screen point, topmost first.
    void raycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const;
    bool isPointerOver(Vec2 screenPoint) const;

    // A press is being tracked, and whether it became a drag.
    bool pressed() const { return pressed_; }
    bool dragging() const { return dragging_; }
    // The element the tracked press went down on (none without a press); a
    // pressed button is drawn tinted while it holds the press.
    SceneObject* pressedElement() const { return pressed_ ? pressedElement_.get() : nullptr; }

    // One frame of the pointer (the UI system calls this at its point in the frame).
    void process(const PointerState& pointer);

    void onEnable() override;
    void onDisable() override;

private:
    void press(Vec2 position);
    void move(Vec2 position);
    void release(Vec2 position);
    void reset();
    SceneObject* topmost(Vec2 position);
    PointerEventData makeData(Vec2 position, Vec2 delta) const;

    float dragThreshold_ = kDefaultDragThreshold;

    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 pressPosition_{0.0f};
    Vec2 lastPosition_{0.0f};
    Vec2 lastDragPosition_{0.0f};
    Ref<SceneObject> hovered_;
    Ref<SceneObject> pressedElement_;
    Ref<SceneObject> downTarget_;
    Ref<SceneObject> upTarget_;
    Ref<SceneObject> clickTarget_;
    Ref<SceneObject> dragTarget_;
    // Reused by every raycast of the gesture.
    mutable std::vector<RaycastResult> hits_;
    // Reused by every notification: the handlers of its target.
    std::vector<Component*> handlers_;
};

} // namespace platform
