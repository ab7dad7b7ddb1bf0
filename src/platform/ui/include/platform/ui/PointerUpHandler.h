// Receives the release of a press that this element took, wherever the pointer is then.
// A behaviour implements it to receive the notification; the event system
// sends it to the nearest object, from the pressed element up, with an
// active, enabled behaviour that implements it (found at the press).
#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& data) = 0;

protected:
    PointerUpHandler() = default;
    PointerUpHandler(const PointerUpHandler&) = default;
    PointerUpHandler& operator=(const PointerUpHandler&) = default;
};

} // namespace platform
