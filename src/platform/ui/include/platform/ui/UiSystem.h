// The UI layer's per-frame work and its registry of live canvases, raycasters
// and event systems (each registers itself while enabled).
// At its point in the frame (after the physics events, before onBegin and
// onFrame) it lays out the canvases whose screen changed, then lets the
// current event system turn this frame's pointer into notifications.
#pragma once

#include "platform/core/System.h"
#include "platform/core/Types.h"
#include "platform/ui/RaycastResult.h"

#include <cstdint>
#include <vector>

namespace platform {

class Canvas;
class EventSystem;
class GraphicRaycaster;

class UiSystem : public System {
public:
    explicit UiSystem(World& world) : System(world) {}

    // Turns this frame's pointer into notifications on UI elements.
    void dispatch();

    // The first enabled event system, or none (then no notification is sent).
    EventSystem* eventSystem() const;

    // Every live raycaster's targets under a screen point, topmost first:
    // higher canvas sort order first, then the later-drawn element first.
    void raycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const;

    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // Buttons pressed since the world began (a click sound follows it).
    std::uint64_t buttonPresses() const { return buttonPresses_; }
    void countButtonPress() { ++buttonPresses_; }
    const std::vector<GraphicRaycaster*>& raycasters() const { return raycasters_; }

    // Registration (the components call these from onEnable / onDisable).
    void add(Canvas& canvas);
    void remove(Canvas& canvas);
    void add(GraphicRaycaster& raycaster);
    void remove(GraphicRaycaster& raycaster);
    void add(EventSystem& system);
    void remove(EventSystem& system);

private:
    std::vector<Canvas*> canvases_;
    std::vector<GraphicRaycaster*> raycasters_;
    std::vector<EventSystem*> eventSystems_;
    std::uint64_t buttonPresses_ = 0;
    // Reused every frame so that dispatch allocates nothing in steady state.
    std::vector<Canvas*> canvasWalk_;
};

} // namespace platform
