// Canvas scaling and the placement of the root rectangle on the screen.
#include "platform/ui/Canvas.h"

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform {

// Turns the screen size and a reference resolution into one scale factor, and writes that scale
// and the screen centre onto the root rectangle. The setters store a value and call refresh(),
// which lays the tree out again only when the screen or a scaling setting differs from what
// layoutAll() last recorded. Layout comes back here through RectTransform: layoutAll() calls
// layout() on the rectangle, which calls placeRoot() if this is a root canvas. Enabling registers
// the canvas with the UI system and then lays out unconditionally.
Canvas::Canvas(const Canvas& other)
    : Behaviour(other), Slotted(other), referenceResolution_(other.referenceResolution_),
      match_(other.match_), shortSide_(other.shortSide_), sortOrder_(other.sortOrder_) {}

void Canvas::setReferenceResolution(Vec2 resolution) {
    assert(resolution.x > 0.0f && resolution.y > 0.0f &&
           "Canvas::setReferenceResolution: give a positive width and height");
    referenceResolution_ = resolution;
    refresh();
}

void Canvas::setMatchWidthOrHeight(float match) {
    match_ = math::clamp01(match);
    refresh();
}

void Canvas::setMatchShortSide(bool on) {
    shortSide_ = on;
    refresh();
}

float Canvas::scaleFactor() const {
    const Screen& screen = world().screen();
    if (screen.width <= 0 || screen.height <= 0 || referenceResolution_.x <= 0.0f ||
        referenceResolution_.y <= 0.0f) {
        // Without a positive screen and reference size the ratios have no meaning; 1 keeps the
        // division in size() valid.
        return 1.0f;
    }
    const Vec2 now(static_cast<float>(screen.width), static_cast<float>(screen.height));
    if (now == cachedScreen_ && referenceResolution_ == cachedReference_ &&
        match_ == cachedMatch_ && shortSide_ == cachedShortSide_) {
        return cachedScale_;
    }
    cachedShortSide_ = shortSide_;
    if (shortSide_) {
        // A 1080 by 1920 screen against a 1920 by 1080 reference gives 1080 / 1080 = 1, so turning
        // the screen does not change the scale.
        cachedScale_ =
            std::min(now.x, now.y) / std::min(referenceResolution_.x, referenceResolution_.y);
        cachedScreen_ = now;
        cachedReference_ = referenceResolution_;
        cachedMatch_ = match_;
        return cachedScale_;
    }
    // Blending logarithms lets opposite ratios cancel: a width ratio of 2 and a height ratio of
    // 0.5 at match 0.5 give an exponent of 0 and a scale of 1, where a plain average would give
    // 1.25.
    const float logWidth = std::log2(now.x / referenceResolution_.x);
    const float logHeight = std::log2(now.y / referenceResolution_.y);
    cachedScale_ = std::exp2(math::lerp(logWidth, logHeight, match_));
    cachedScreen_ = now;
    cachedReference_ = referenceResolution_;
    cachedMatch_ = match_;
    return cachedScale_;
}

Vec2 Canvas::size() const {
    const Screen& screen = world().screen();
    return Vec2(static_cast<float>(std::max(screen.width, 0)),
                static_cast<float>(std::max(screen.height, 0))) /
           scaleFactor();
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, so this canvas cannot be found as its own ancestor.
    const Transform* parent = transform().parent();
    return parent == nullptr || parent->object().getComponentInParent<Canvas>(true) == nullptr;
}

RectTransform& Canvas::rectTransform() const {
    auto* r = object().getComponent<RectTransform>();
    assert(r != nullptr && "Canvas: add a RectTransform to the canvas object before the Canvas");
    return *r;
}

void Canvas::placeRoot(RectTransform& rect) {
    const Screen& screen = world().screen();
    const float scale = scaleFactor();
    rect.anchorMin_ = Vec2(0.0f);
    rect.anchorMax_ = Vec2(0.0f);
    rect.pivot_ = Vec2(0.5f);
    rect.sizeDelta_ = size();
    const Vec3 centre(static_cast<float>(screen.width) * 0.5f,
                      static_cast<float>(screen.height) * 0.5f, 0.0f);
    Transform& t = transform();
    t.setPosition(centre);
    t.setRotation(kIdentity);
    Vec3 parentScale(1.0f);
    if (t.parent() != nullptr) {
        parentScale = t.parent()->lossyScale();
    }
    // A parent axis scaled to almost nothing cannot be divided out; 1 avoids an infinite local
    // scale.
    const auto safe = [](float s) { return std::abs(s) < 1e-12f ? 1.0f : s; };
    // Cancels the scale inherited from the parent: a scale of 2 under a parent scaled by 0.5 needs
    // a local 4.
    t.setLocalScale(Vec3(scale / safe(parentScale.x), scale / safe(parentScale.y),
                         scale / safe(parentScale.z)));
    rect.anchoredPosition_ = Vec2(centre);
    // Read back after setPosition(), because under a parent the local position can differ from the
    // centre.
    rect.written_ = Vec2(t.localPosition());
    rect.placed_ = true;
}

void Canvas::layoutAll() {
    const Screen& screen = world().screen();
    appliedScreen_ = Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height));
    appliedReference_ = referenceResolution_;
    appliedMatch_ = match_;
    appliedShortSide_ = shortSide_;
    if (auto* r = object().getComponent<RectTransform>()) {
        r->layout();
    }
}

void Canvas::refresh() {
    const Screen& screen = world().screen();
    const Vec2 now(static_cast<float>(screen.width), static_cast<float>(screen.height));
    if (now != appliedScreen_ || referenceResolution_ != appliedReference_ ||
        match_ != appliedMatch_ || shortSide_ != appliedShortSide_) {
        layoutAll();
    }
}

void Canvas::onEnable() {
    world().system<UiSystem>().add(*this);
    layoutAll();
}

void Canvas::onDisable() {
    world().system<UiSystem>().remove(*this);
}

} // namespace platform
