// Receives a click: press and release on the same element without a drag.
// A behaviour implements it to receive the notification; the event system
// sends it to the element under the pointer or its nearest ancestor with an
// active, enabled behaviour that implements it.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& data) = 0;

protected:
    PointerClickHandler() = default;
    PointerClickHandler(const PointerClickHandler&) = default;
    PointerClickHandler& operator=(const PointerClickHandler&) = default;
};

} // namespace platform
