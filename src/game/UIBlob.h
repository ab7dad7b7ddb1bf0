// A springy scale for a UI element: its uniform scale is pulled towards a rest
// scale by a damped spring, can be kicked each time the element is shown and
// can breathe around 1. Placed on UI elements by the content; no code calls it.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {
class RectTransform;
}

class UIBlob : public platform::Behaviour {
    PLATFORM_COMPONENT(UIBlob)
public:
    float padScale = 1.0f;
    float normalScale = 1.0f;
    float ratio = 0.0f; // not read
    // Rate of change of padScale per second.
    float padScaleSpeed = 0.0f;
    // --- authored ---
    // The element whose scale is animated.
    platform::Ref<platform::RectTransform> rectTransform;
    float rig = 10.0f;
    float damp = 0.2f;
    // Pulse amplitude in percent of the scale, and its angular speed in radians per second.
    float pulseAmp = 1.0f;
    float pulseSpeed = 1.0f;
    // Real time instead of game time: keeps moving while the game is paused.
    bool unscaledTime = false;
    bool jumpOnEnable = false;
    bool alwaysPulse = false;

    void onCreate() override;
    // Each show starts from scale 1, kicked when jumpOnEnable.
    void onEnable() override;
    void onFrame() override;
};
