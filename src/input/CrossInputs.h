// Cross inputs: where the pointer's ray meets a fixed world plane (horizontal
// or vertical) and whether the primary button is down, as two static reads.
// The most recently created CrossInputs chooses the plane for everyone; game
// code calls Refresh once per frame and then reads crossPoint and onButton.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Plane.h"
#include "platform/core/Types.h"

#include <cstdint>

namespace input {

class CrossInputs : public platform::Behaviour {
    PLATFORM_COMPONENT(CrossInputs)
public:
    enum class NormalAxis : std::int32_t { Vertical = 0, Horizontal = 1 };

    // Updates crossPoint, then onButton (down outside the UI sets it, up clears it).
    static void Refresh();
    // The button is down, as tracked by Refresh.
    static bool onButton() { return _onButton; }
    // Where the pointer's ray last met the plane; kept while the ray misses.
    static platform::Vec3 crossPoint() { return _crossPoint; }

    // --- authored ---
    // The plane's distance from the origin along its normal axis (the vertical
    // plane lies at z = -_offset, the horizontal one at y = _offset).
    float _offset = 0.0f;
    NormalAxis _normalAxis = NormalAxis::Horizontal;

    // Every component of the object exists: resets onButton and builds the plane.
    void onCreate() override;

private:
    static void RefreshPoint();

    // No plane until a CrossInputs is created: no ray meets it.
    static inline bool _hasPlane = false;
    static inline platform::Plane _plane;
    static inline bool _onButton = false;
    static inline platform::Vec3 _crossPoint{0.0f};
};

} // namespace input
