// Receives the start of a drag: the pointer moved beyond the drag threshold from the press.
// A behaviour implements it to receive the notification; the event system
// sends it to the drag target chosen at the press: the nearest object, from
// the pressed element up, with an active, enabled drag handler of any kind.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& data) = 0;

protected:
    BeginDragHandler() = default;
    BeginDragHandler(const BeginDragHandler&) = default;
    BeginDragHandler& operator=(const BeginDragHandler&) = default;
};

} // namespace platform
