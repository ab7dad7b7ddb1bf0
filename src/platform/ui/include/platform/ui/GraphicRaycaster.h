// The raycaster of one canvas: which of its elements lie under a screen point.
// Sits on the canvas object. Answers the canvas's graphics that are raycast
// targets, active and enabled, whose hit test holds, topmost first: the UI
// system's drawing order read backwards, so what is drawn on top is hit first.
// Elements of a canvas nested below are that canvas's, not this one's.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SlotList.h"
#include "platform/core/Types.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/Rect.h"

#include <vector>

namespace platform {

class Canvas;
class Transform;

class GraphicRaycaster : public Behaviour, public Slotted {
    PLATFORM_COMPONENT(GraphicRaycaster)
public:
    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster& other) : Behaviour(other), Slotted(other) {}

    Canvas& canvas() const;

    // Appends this canvas's elements under the point to out, topmost first.
    void raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) const;
    void raycast(const PointerEventData& data, std::vector<RaycastResult>& out) const {
        raycast(data.position, out);
    }
    // A new list of the elements under the point, topmost first.
    std::vector<RaycastResult> raycast(Vec2 screenPoint) const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace platform
