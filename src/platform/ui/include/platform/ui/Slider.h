// A UI slider: a value from 0 to 1 shown by a fill rectangle (and an optional
// handle) that follows it. The fill's anchors span from the start to the value
// along the slider's direction, inside the fill's parent (the fill area).
// While interactable, pressing or dragging on it sets the value from the pointer.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/PointerDownHandler.h"

namespace platform {

class RectTransform;

class Slider : public Behaviour, public PointerDownHandler, public DragHandler {
    PLATFORM_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider& other);

    float value() const { return value_; }
    // Clamped to 0..1; the fill follows; onValueChanged is raised when it changed.
    void setValue(float value);
    // The same without raising onValueChanged.
    void setValueWithoutNotify(float value);

    Event<float> onValueChanged;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    Direction direction() const { return direction_; }
    void setDirection(Direction direction);

    // The rectangle that fills up to the value, and an optional handle at the value.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    void setFillRect(RectTransform* fill);
    void setHandleRect(RectTransform* handle);

    // Places the fill and the handle for the current value.
    void updateVisuals();

    void onEnable() override;
    void onPointerDown(const PointerEventData& data) override;
    void onDrag(const PointerEventData& data) override;

private:
    void setFromPointer(Vec2 screenPoint);

    float value_ = 0.0f;
    bool interactable_ = true;
    Direction direction_ = Direction::LeftToRight;
};

} // namespace platform
