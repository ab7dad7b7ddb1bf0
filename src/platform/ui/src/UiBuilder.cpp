// Building UI trees in code.
#include "platform/ui/UiBuilder.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

// Creates scene objects with their UI components attached and returns references for further
// setup. Canvases and event systems are created directly in the world, while everything else
// passes through element, which adds a child under a given parent. The stretched and placed forms
// only choose anchors for it, and label adds text to a placed element.
Canvas& UiBuilder::canvas(World& world, std::string name, int sortOrder) {
    SceneObject& o = world.create(std::move(name));
    o.addComponent<RectTransform>();
    Canvas& c = o.addComponent<Canvas>();
    c.setSortOrder(sortOrder);
    c.setMatchShortSide(true);
    // UiSystem::hits skips elements whose canvas has no raycaster, so without this nothing on the
    // canvas could be pressed.
    o.addComponent<GraphicRaycaster>();
    return c;
}

RectTransform& UiBuilder::element(Transform& parent, std::string name, Vec2 anchorMin,
                                  Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta,
                                  Vec2 pivot) {
    SceneObject& o = parent.object().world().create(std::move(name), parent);
    RectTransform& r = o.addComponent<RectTransform>();
    r.setAnchors(anchorMin, anchorMax);
    r.setPivot(pivot);
    r.setSizeDelta(sizeDelta);
    r.setAnchoredPosition(anchoredPosition);
    return r;
}

RectTransform& UiBuilder::stretched(Transform& parent, std::string name) {
    // Anchors on opposite corners with a zero size delta make the element follow its parent's
    // size.
    return element(parent, std::move(name), Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
}

RectTransform& UiBuilder::placed(Transform& parent, std::string name, Vec2 anchor,
                                 Vec2 anchoredPosition, Vec2 size) {
    // Both anchors share one point, so size is the element's own and does not grow with the
    // parent.
    return element(parent, std::move(name), anchor, anchor, anchoredPosition, size);
}

Text& UiBuilder::label(Transform& parent, std::string name, std::string text, Vec2 anchor,
                       Vec2 anchoredPosition, Vec2 size, float fontSize) {
    RectTransform& rect = placed(parent, std::move(name), anchor, anchoredPosition, size);
    auto& t = rect.object().addComponent<Text>(std::move(text));
    t.setFontSize(fontSize);
    t.setBold(true);
    t.setAlignment(TextAlignment::MiddleCenter);
    t.setColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Keeps the label out of hit tests, so a press on it reaches the element beneath.
    t.setRaycastTarget(false);
    return t;
}

EventSystem& UiBuilder::eventSystem(World& world, std::string name) {
    return world.create(std::move(name)).addComponent<EventSystem>();
}

} // namespace platform
