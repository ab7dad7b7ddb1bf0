// Receives each frame of a drag in which the pointer moved (position and movement).
// A behaviour implements it to receive the notification; the event system
// sends it to the drag target chosen at the press: the nearest object, from
// the pressed element up, with an active, enabled drag handler of any kind.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEventData& data) = 0;

protected:
    DragHandler() = default;
    DragHandler(const DragHandler&) = default;
    DragHandler& operator=(const DragHandler&) = default;
};

} // namespace platform
