// What a UI notification carries: where the pointer is, how far it moved since
// the last notification of the gesture, where it was pressed, and what is
// under it. Also the record the pointer gate fills for its own UI tests.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Types.h"

namespace platform {

class EventSystem;
class SceneObject;

struct PointerEventData {
    PointerEventData() = default;
    explicit PointerEventData(EventSystem* system) : eventSystem(system) {}

    EventSystem* eventSystem = nullptr;
    // Screen pixels, origin bottom-left.
    Vec2 position{0.0f};
    // Movement since the previous notification of this gesture (drag notifications).
    Vec2 delta{0.0f};
    Vec2 pressPosition{0.0f};
    // Always 0: the primary button.
    int button = 0;
    // A drag began in this gesture.
    bool dragging = false;
    // The topmost element under the pointer when the notification was made.
    Ref<SceneObject> hovered;
    // The topmost element under the pointer at the press of this gesture.
    Ref<SceneObject> pressed;
};

} // namespace platform
