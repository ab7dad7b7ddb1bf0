// Receives the press of the primary button on a UI element.
// A behaviour implements it to receive the notification; the event system
// sends it to the element under the pointer or its nearest ancestor with an
// active, enabled behaviour that implements it.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& data) = 0;

protected:
    PointerDownHandler() = default;
    PointerDownHandler(const PointerDownHandler&) = default;
    PointerDownHandler& operator=(const PointerDownHandler&) = default;
};

} // namespace platform
