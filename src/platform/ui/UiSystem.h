// The UI layer's per-frame work: the event system's dispatch of pointer notifications.
#pragma once

#include "platform/core/System.h"

namespace platform {

class UiSystem : public System {
public:
    explicit UiSystem(World& world) : System(world) {}

    // Turns this frame's pointer into notifications on UI elements.
    void dispatch();
};

} // namespace platform
