// The rectangle of a UI element inside its parent's rectangle: anchors, pivot,
// anchored position and size delta, as a component beside the object's Transform.
//
// The element's rectangle is derived on demand from these fields and the
// parents' rectangles (up to the canvas, whose rectangle is the screen in
// canvas units). Laying out writes the Transform's local position, so the
// Transform's world position is the pivot's position in screen pixels and
// game code may place a UI object with transform().setPosition(x, y, 0).
// A move of the Transform from outside (or a new parent) is taken into the
// anchored position the next time it is read or laid out. A copy (of a
// template, say) keeps its anchored position: under a new UI parent it takes
// its authored place in that parent's rectangle.
//
// Layout runs when a field changes (this element and, when its rectangle
// changed, its children), when the element is enabled, and when its canvas
// sees a new screen size; never every frame for every element.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Types.h"
#include "platform/ui/Rect.h"

#include <array>
#include <optional>

namespace platform {

class Canvas;
class SceneObject;

class RectTransform : public Behaviour {
    PLATFORM_COMPONENT(RectTransform)
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    // The RectTransform of the object, added when it has none.
    static RectTransform& ensure(SceneObject& object);

    // Anchors and pivot are fractions (0..1) of the parent's and of this rectangle.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    // The pivot's offset from the pivot-weighted point between the anchors, in the parent's units.
    Vec2 anchoredPosition() const;
    // The size beyond the distance between the anchors.
    Vec2 sizeDelta() const { return sizeDelta_; }

    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    void setSizeDelta(Vec2 v);
    // Sets the size delta so that the rectangle has this size under the current anchors.
    void setSize(Vec2 size);

    Vec3 localScale() const;
    void setLocalScale(Vec3 scale);

    // In this element's own units, relative to its pivot.
    Rect rect() const;
    // The same, given the parent's rectangle (for walks that already have it).
    Rect rectWithin(const Rect& parentRect) const;
    Vec2 size() const { return rect().size(); }
    // The parent's rectangle in the parent's units (empty when the parent has none).
    Rect parentRect() const;

    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> worldCorners() const;
    // Bounds of the corners in screen pixels.
    Rect screenRect() const;
    // The pivot's position in screen pixels.
    Vec2 screenPosition() const;
    // The point of this element's plane under a screen point, in its own units
    // (none when the element is turned edge-on to the screen).
    std::optional<Vec2> screenToLocal(Vec2 screenPoint) const;
    bool containsScreenPoint(Vec2 screenPoint) const;

    RectTransform* parentRectTransform() const;
    // The nearest canvas of this object or its parents.
    Canvas* canvas() const;

    // Writes the Transform of this element and of every element below it now.
    void layout();

    // Its object is live: place it (the parents' rectangles are computed on demand).
    void onEnable() override;

private:
    friend class Canvas;

    // The canvas that drives this object's rectangle (a root canvas on the same object).
    Canvas* drivingCanvas() const;
    Vec2 anchorReference() const;
    void absorb() const;
    void placeSelf();

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    mutable Vec2 anchoredPosition_{0.0f};

    // What the last layout wrote, to tell outside moves of the Transform.
    mutable Vec2 written_{0.0f};
    mutable Vec2 writtenReference_{0.0f};
    mutable Ref<SceneObject> writtenParent_;
    mutable bool placed_ = false;
};

} // namespace platform
