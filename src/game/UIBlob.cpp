// The UI pulse's spring. The velocity update is applied once per frame and is
// not multiplied by the frame time; only the position step is.
#include "game/UIBlob.h"

#include "platform/app/AppActivity.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

void UIBlob::onCreate() {
    padScaleSpeed = 0.0f;
    padScale = normalScale;
}

void UIBlob::onEnable() {
    padScale = 1.0f;
    normalScale = 1.0f;
    if (jumpOnEnable) {
        padScaleSpeed = 10.0f;
    }
}

void UIBlob::onFrame() {
    const platform::Time& time = world().time();
    if (alwaysPulse) {
        const double t = unscaledTime ? time.unscaledTime() : time.time();
        normalScale = 1.0f + pulseAmp * 0.01f * static_cast<float>(std::sin(t * pulseSpeed));
    }
    padScaleSpeed = padScaleSpeed - (padScale - normalScale) * rig - padScaleSpeed * damp;
    const float dt = unscaledTime ? time.unscaledDelta() : time.delta();
    padScale = std::clamp(padScale + padScaleSpeed * dt, 0.75f, 1.25f);
    if (unscaledTime && (alwaysPulse || std::fabs(padScale - normalScale) > 0.001f ||
                         std::fabs(padScaleSpeed) > 0.001f)) {
        // It moves on the real clock, paused or not: the window keeps drawing.
        world().system<platform::AppActivity>().keepDrawing();
    }
    if (platform::RectTransform* rect = rectTransform.get()) {
        if (std::fabs(rect->localScale().x - padScale) > 0.001f) {
            rect->setLocalScale(platform::Vec3(padScale, padScale, 1.0f));
        }
    }
}
