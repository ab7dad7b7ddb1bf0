// The playground's cross-input marker: refreshes the cross inputs once per
// frame (as game code is meant to), puts its object where the pointer meets
// the water plane and tints it while the button is down.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"

namespace content {

class PlaygroundCursor : public platform::Behaviour {
    PLATFORM_COMPONENT(PlaygroundCursor)
public:
    platform::Color idle{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color pressed{1.0f, 0.85f, 0.1f, 1.0f};

    void onFrame() override;
};

} // namespace content
