// The UI layer's per-frame work and its registry of live canvases, raycasters
// and event systems (each registers itself while enabled).
// At its point in the frame (after the physics events, before onBegin and
// onFrame) it lays out the canvases whose screen changed, then lets the
// current event system turn this frame's pointer into notifications.
// It keeps the one drawing order of the UI elements: the painter draws it
// first to last and the raycasters hit it last to first, so what is drawn on
// top is what a press hits. The rule: the root canvases by sort order (equal
// orders in the order they were enabled), each tree depth first in sibling
// order, a later element over an earlier one; then every element moves,
// keeping that order otherwise, to the sort order of its nearest canvas, so a
// nested canvas of a higher order is drawn, and hit, over its siblings.
#pragma once

#include "platform/core/SlotList.h"
#include "platform/core/System.h"
#include "platform/core/Types.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/UiElement.h"

#include <cstdint>
#include <vector>

namespace platform {

class Canvas;
class EventSystem;
class GraphicRaycaster;
class SceneObject;

class UiSystem : public System {
public:
    explicit UiSystem(World& world) : System(world) {}

    // Turns this frame's pointer into notifications on UI elements.
    void dispatch();

    // The first enabled event system, or none (then no notification is sent).
    EventSystem* eventSystem() const;

    // Every live raycaster's targets under a screen point, topmost first
    // (the drawing order read backwards, made anew for the call).
    void raycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const;
    // The same for one raycaster's canvas.
    void raycast(const GraphicRaycaster& raycaster, Vec2 screenPoint,
                 std::vector<RaycastResult>& out) const;

    // Makes the drawing order from the canvases as they are now.
    void refreshOrder() const;
    // The elements in drawing order as last made (first drawn first).
    const std::vector<UiElement>& elements() const { return elements_; }

    const std::vector<Canvas*>& canvases() const;
    const std::vector<GraphicRaycaster*>& raycasters() const;

    // Buttons pressed since the world began (a click sound follows it).
    std::uint64_t buttonPresses() const { return buttonPresses_; }
    void countButtonPress() { ++buttonPresses_; }

    // Registration (the components call these from onEnable / onDisable).
    void add(Canvas& canvas);
    void remove(Canvas& canvas);
    void add(GraphicRaycaster& raycaster);
    void remove(GraphicRaycaster& raycaster);
    void add(EventSystem& system);
    void remove(EventSystem& system);

private:
    void visit(SceneObject& object, const Canvas* canvas, int sortOrder,
               const GraphicRaycaster* raycaster, bool pressed, const SceneObject* held) const;
    void hits(const GraphicRaycaster* only, Vec2 screenPoint,
              std::vector<RaycastResult>& out) const;

    SlotList<Canvas> canvases_;
    SlotList<GraphicRaycaster> raycasters_;
    SlotList<EventSystem> eventSystems_;
    std::uint64_t buttonPresses_ = 0;
    // Reused every frame so that dispatch allocates nothing in steady state.
    std::vector<Canvas*> canvasWalk_;
    // The drawing order and the root canvases it was made from, kept between frames.
    mutable std::vector<UiElement> elements_;
    mutable std::vector<Canvas*> roots_;
};

} // namespace platform
