// The slider: its value drives the anchors of the fill and the handle.
#include "platform/ui/Slider.h"

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace platform {

// Maps a value, clamped to 0 through 1 when set, onto the anchors of an optional fill and handle.
// A press or drag is converted to a fraction of the slider's area and passed to setValue, which
// stores it, moves the visuals and raises the change event. Changes of direction or rectangles
// only move the visuals.
Slider::Slider(const Slider& other)
    : Behaviour(other), PointerDownHandler(other), DragHandler(other),
      onValueChanged(other.onValueChanged), fillRect(other.fillRect), handleRect(other.handleRect),
      value_(other.value_), interactable_(other.interactable_), direction_(other.direction_) {}

void Slider::setValue(float value) {
    const float before = value_;
    setValueWithoutNotify(value);
    // Compares the stored, clamped value: at 1.0, a call with 1.7 raises nothing. Listeners run
    // after the anchors have moved.
    if (value_ != before) {
        onValueChanged.raise(value_);
    }
}

void Slider::setValueWithoutNotify(float value) {
    // A NaN (a broken progress figure, say) would spread into every anchor.
    value_ = std::isnan(value) ? 0.0f : math::clamp01(value);
    updateVisuals();
}

void Slider::setDirection(Direction direction) {
    direction_ = direction;
    updateVisuals();
}

void Slider::setFillRect(RectTransform* fill) {
    fillRect = fill;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* handle) {
    handleRect = handle;
    updateVisuals();
}

void Slider::updateVisuals() {
    const bool vertical =
        direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    const bool reversed =
        direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        Vec2 min(0.0f);
        Vec2 max(1.0f);
        // At value 0.3 the fill spans 0 to 0.3 along the axis, or 0.7 to 1 when reversed. Across
        // the axis it keeps the full 0 to 1.
        if (reversed) {
            min[axis] = 1.0f - value_;
        } else {
            max[axis] = value_;
        }
        fill->setAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 min(0.0f);
        Vec2 max(1.0f);
        const float at = reversed ? 1.0f - value_ : value_;
        min[axis] = at;
        max[axis] = at;
        handle->setAnchors(min, max);
    }
}

void Slider::onEnable() {
    updateVisuals();
}

void Slider::setFromPointer(Vec2 screenPoint) {
    if (!interactable_) {
        return;
    }
    // Measured in the fill area (the fill's parent) when there is one, else in the slider.
    const RectTransform* area = fillRect ? fillRect->parentRectTransform() : nullptr;
    // Also reached when the fill has no parent rectangle.
    if (area == nullptr) {
        area = object().getComponent<RectTransform>();
    }
    if (area == nullptr) {
        return;
    }
    // A point that cannot be mapped into the area leaves the value unchanged.
    const auto local = area->screenToLocal(screenPoint);
    if (!local) {
        return;
    }
    const Rect r = area->rect();
    const bool vertical =
        direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    const bool reversed =
        direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    // With r.x -100, width 200 and local x -40, t is 0.3; a reversed slider stores 0.7.
    const float t = vertical ? math::inverseLerp(r.y, r.y + r.height, local->y)
                             : math::inverseLerp(r.x, r.x + r.width, local->x);
    setValue(reversed ? 1.0f - t : t);
}

void Slider::onPointerDown(const PointerEventData& data) {
    setFromPointer(data.position);
}

void Slider::onDrag(const PointerEventData& data) {
    setFromPointer(data.position);
}

} // namespace platform
