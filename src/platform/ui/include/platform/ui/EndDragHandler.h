// Receives the end of a drag, at the release, wherever the pointer is then.
// A behaviour implements it to receive the notification; the event system
// sends it to the drag target chosen at the press: the nearest object, from
// the pressed element up, with an active, enabled drag handler of any kind.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& data) = 0;

protected:
    EndDragHandler() = default;
    EndDragHandler(const EndDragHandler&) = default;
    EndDragHandler& operator=(const EndDragHandler&) = default;
};

} // namespace platform
