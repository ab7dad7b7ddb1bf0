// Rectangles of UI elements: derived on demand, written to the Transform when laid out.
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
// Derives an element's rectangle from its anchors, pivot and size within the parent's rectangle,
// and writes the resulting position to the Transform. rect() is worked out up the parent chain on
// each call, while layout() places an element and then its children. The Transform can also be
// moved directly, so absorb() compares it with the position last written and folds a difference
// into anchoredPosition_. On the object of a root canvas the canvas decides size and place, and
// absorb() does nothing.
SceneObject* parentObject(const Transform& t) {
    return t.parent() != nullptr ? &t.parent()->object() : nullptr;
}
} // namespace

// Goes through the source's anchoredPosition(), so a Transform move it has not absorbed yet is
// copied too. The record of the last placement is not taken over.
RectTransform::RectTransform(const RectTransform& other)
    : Behaviour(other), anchorMin_(other.anchorMin_), anchorMax_(other.anchorMax_),
      pivot_(other.pivot_), sizeDelta_(other.sizeDelta_),
      anchoredPosition_(other.anchoredPosition()) {}

RectTransform& RectTransform::ensure(SceneObject& object) {
    if (auto* r = object.getComponent<RectTransform>()) {
        return *r;
    }
    return object.addComponent<RectTransform>();
}

Canvas* RectTransform::drivingCanvas() const {
    Canvas* c = object().getComponent<Canvas>();
    return c != nullptr && c->isRootCanvas() ? c : nullptr;
}

RectTransform* RectTransform::parentRectTransform() const {
    const Transform* p = transform().parent();
    return p != nullptr ? p->object().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return object().getComponentInParent<Canvas>(true);
}

Rect RectTransform::parentRect() const {
    const RectTransform* p = parentRectTransform();
    return p != nullptr ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
    if (const Canvas* c = drivingCanvas()) {
        const Vec2 size = c->size();
        return Rect{-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    }
    return rectWithin(parentRect());
}

Rect RectTransform::rectWithin(const Rect& parentRect) const {
    // Anchors 0 and 1 across a parent 800 wide with a size delta of -20 give a width of 780; a
    // pivot of 0.5 then puts the left edge at -390.
    const Vec2 size = (anchorMax_ - anchorMin_) * parentRect.size() + sizeDelta_;
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorReference() const {
    const Rect p = parentRect();
    const Vec2 aMin = p.min() + anchorMin_ * p.size();
    const Vec2 aMax = p.min() + anchorMax_ * p.size();
    // Between separated anchors the pivot picks the point: anchors at -400 and 400 with pivot 0.25
    // give -200.
    return aMin + (aMax - aMin) * pivot_;
}

void RectTransform::absorb() const {
    if (!placed_ || drivingCanvas() != nullptr) {
        return;
    }
    const Vec2 local(transform().localPosition());
    SceneObject* parent = parentObject(transform());
    const bool sameParent = writtenParent_.get() == parent;
    if (local == written_ && sameParent) {
        return;
    }
    // Moved from outside, or given a new parent: the Transform is the truth.
    const Vec2 reference = sameParent ? writtenReference_ : anchorReference();
    // Under the same parent the old reference is used, since the parent may have been resized
    // after the last placement. With a reference of 100 and a Transform moved from 130 to 150, the
    // anchored position becomes 50.
    anchoredPosition_ = local - reference;
    written_ = local;
    writtenReference_ = reference;
    writtenParent_ = parent;
}

Vec2 RectTransform::anchoredPosition() const {
    absorb();
    return anchoredPosition_;
}

void RectTransform::placeSelf() {
    if (Canvas* c = drivingCanvas()) {
        c->placeRoot(*this);
        return;
    }
    absorb();
    if (!placed_ && parentRectTransform() == nullptr) {
        // Not inside a UI tree yet (a root, or under a plain object): where it
        // was put is where it stays.
        anchoredPosition_ = Vec2(transform().localPosition()) - anchorReference();
    }
    // Worked out again on each placement: a resized parent shifts the reference while
    // anchoredPosition_ stays, which is how the element follows its anchors.
    const Vec2 reference = anchorReference();
    const Vec2 local = reference + anchoredPosition_;
    // Layout owns x and y only, so the depth is carried over.
    const float z = transform().localPosition().z;
    transform().setLocalPosition(Vec3(local, z));
    written_ = local;
    writtenReference_ = reference;
    writtenParent_ = parentObject(transform());
    placed_ = true;
}

void RectTransform::layout() {
    placeSelf();
    for (Transform* child : transform().children()) {
        // A child without a RectTransform ends the walk on its branch; rectangles further below it
        // are not visited.
        if (auto* r = child->object().getComponent<RectTransform>()) {
            r->layout();
        }
    }
}

void RectTransform::onEnable() {
    layout();
}

void RectTransform::setAnchorMin(Vec2 v) {
    // Must come before the change, because after a new parent absorb() derives the reference from
    // the anchors still in force.
    absorb();
    anchorMin_ = v;
    layout();
}

void RectTransform::setAnchorMax(Vec2 v) {
    absorb();
    anchorMax_ = v;
    layout();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    absorb();
    anchorMin_ = min;
    anchorMax_ = max;
    layout();
}

void RectTransform::setPivot(Vec2 v) {
    absorb();
    pivot_ = v;
    layout();
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    // Takes in a pending outside move first; otherwise the absorb() inside placeSelf() would find
    // it and overwrite v.
    absorb();
    anchoredPosition_ = v;
    placeSelf();
}

void RectTransform::setSizeDelta(Vec2 v) {
    absorb();
    sizeDelta_ = v;
    layout();
}

void RectTransform::setSize(Vec2 size) {
    const Rect p = parentRect();
    // Solves rectWithin() for the size delta: 300 wide with anchors 0 and 1 in a parent of 800
    // needs -500.
    setSizeDelta(size - (anchorMax_ - anchorMin_) * p.size());
}

Vec3 RectTransform::localScale() const {
    return transform().localScale();
}

void RectTransform::setLocalScale(Vec3 scale) {
    transform().setLocalScale(scale);
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    // Goes round from the minimum corner, along y first.
    return {t.transformPoint(Vec3(r.x, r.y, 0.0f)),
            t.transformPoint(Vec3(r.x, r.y + r.height, 0.0f)),
            t.transformPoint(Vec3(r.x + r.width, r.y + r.height, 0.0f)),
            t.transformPoint(Vec3(r.x + r.width, r.y, 0.0f))};
}

Rect RectTransform::screenRect() const {
    const auto corners = worldCorners();
    Vec2 lo(std::numeric_limits<float>::max());
    Vec2 hi(std::numeric_limits<float>::lowest());
    for (const Vec3& c : corners) {
        lo = glm::min(lo, Vec2(c));
        hi = glm::max(hi, Vec2(c));
    }
    return Rect::fromMinMax(lo, hi);
}

Vec2 RectTransform::screenPosition() const {
    return Vec2(transform().position());
}

std::optional<Vec2> RectTransform::screenToLocal(Vec2 screenPoint) const {
    // The overlay looks along +z: the screen point is the line (x, y, t).
    const Mat4 toLocal = transform().worldToLocal();
    const Vec3 a = Vec3(toLocal * Vec4(screenPoint, 0.0f, 1.0f));
    const Vec3 b = Vec3(toLocal * Vec4(screenPoint, 1.0f, 1.0f));
    const Vec3 dir = b - a;
    // The rectangle is seen edge on, so the line runs along its plane and has no single crossing
    // point.
    if (std::abs(dir.z) < 1e-6f) {
        return std::nullopt;
    }
    // Finds where local z is 0: a.z = 2 and dir.z = -0.5 give t = 4.
    const float t = -a.z / dir.z;
    return Vec2(a + dir * t);
}

bool RectTransform::containsScreenPoint(Vec2 screenPoint) const {
    const auto local = screenToLocal(screenPoint);
    return local.has_value() && rect().contains(*local);
}

} // namespace platform
