// The frame-rate overlay: a smoothed frame time, shown as a small label at the
// top-left of the screen ("16.7 ms (60 fps)"). Global namespace, like the
// scene tools it is placed beside.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Types.h"

#include <string>

class FPSDisplay : public platform::Behaviour {
    PLATFORM_COMPONENT(FPSDisplay)
public:
    // Seconds; each frame moves it a tenth of the way to the unscaled frame time.
    float deltaTime = 0.0f;
    // Authored: the label's colour, and where its top-left corner sits, in
    // parts of the screen's short side from the top-left (0, 0: the corner).
    platform::Color color{0.0f, 0.0f, 0.5f, 1.0f};
    platform::Vec2 offset{0.0f, 0.0f};
    // The text's size over the strip's height (below 1 keeps descenders in it).
    float fontScale = 1.0f;

    // The label's text for the current deltaTime.
    std::string text() const;

    void onFrame() override;
    // The label: a strip at the offset, 2% of the screen's height.
    void onOverlayGui() override;
};
