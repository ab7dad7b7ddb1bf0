// Base of everything a canvas draws: a colour and whether the element takes
// pointer hits (raycast target). Lives beside a RectTransform, whose rectangle
// it fills. Drawing is the renderer's; this keeps the state it needs.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;
class RectTransform;
class Text;

class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // Hit by raycasts (and so by the pointer) while it is active and enabled.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }

    RectTransform& rectTransform() const;
    // The nearest canvas of the object or its parents, or none.
    Canvas* canvas() const;

    // Whether a screen point hits this element.
    bool hits(Vec2 screenPoint) const;
    // Whether a point in the element's own units hits it, given its rectangle
    // (the rectangle by default; a shaped graphic may narrow it).
    virtual bool hitsLocal(Vec2 localPoint, const Rect& rect) const {
        return rect.contains(localPoint);
    }

    // What the painter draws, without casting: text (this, for a Text) or a
    // rectangle with corners rounded by this radius in the element's units.
    virtual Text* asText() { return nullptr; }
    virtual float drawnCornerRadius() const { return 0.0f; }

protected:
    explicit Graphic(Color color = Color(1.0f)) : color_(color) {}
    Graphic(const Graphic& other)
        : Behaviour(other), color_(other.color_), raycastTarget_(other.raycastTarget_) {}

private:
    Color color_;
    bool raycastTarget_ = true;
};

} // namespace platform
