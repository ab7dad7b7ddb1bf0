// The frame-rate overlay: a smoothed frame time, shown as a small label at the
// top-left of the screen ("16.7 ms (60 fps)"). Global namespace, like the
// scene tools it is placed beside.
#pragma once

#include "platform/core/Behaviour.h"

#include <string>

class FPSDisplay : public platform::Behaviour {
    PLATFORM_COMPONENT(FPSDisplay)
public:
    // Seconds; each frame moves it a tenth of the way to the unscaled frame time.
    float deltaTime = 0.0f;

    // The label's text for the current deltaTime.
    std::string text() const;

    void onFrame() override;
    // The label: the top strip of the screen, 2% of its height.
    void onOverlayGui() override;
};
